// The windows under a Chinese locale (CTest runs this test with
// LC_ALL=zh_CN.UTF-8): what Qt itself shows in them, the edits' context menu
// and the schedule window's file dialog here, is in Chinese too. The layout's direction stays left to right in
// every locale, one whose translation reads right to left included (CTest
// runs laidOutLeftToRight again under Arabic and Persian locales).

#include "tests/window/dialog_probe.h"
#include "tests/window/window_fixture.h"
#include "ui/form_schedule.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QStyleOptionGroupBox>
#include <QTest>

#include <memory>

class TestLocale : public QObject {
    Q_OBJECT

private slots:
    void editMenuInTheUsersLanguage_data()
    {
        QTest::addColumn<int>("action");
        QTest::addColumn<QString>("text");
        QTest::newRow("&Undo -> 撤消(&U)") << 0 << "撤消(&U)";
        QTest::newRow("&Copy -> 复制(&C)") << 4 << "复制(&C)";
        QTest::newRow("&Paste -> 粘贴(&P)") << 5 << "粘贴(&P)";
        QTest::newRow("Select All -> 全选") << 8 << "全选";
    }

    void editMenuInTheUsersLanguage()
    {
        QFETCH(int, action);
        QFETCH(QString, text);
        QCOMPARE(QLocale::system().name(), QString("zh_CN"));
        test::TWindows windows('.');
        const std::unique_ptr<QMenu> menu(windows.main.findChild<QLineEdit*>("Edit_InG")->createStandardContextMenu());
        QVERIFY(action < menu->actions().size());
        QCOMPARE(menu->actions().at(action)->text().section(QLatin1Char('\t'), 0, 0), text);  // without its keys
    }

    // The schedule window's 打开… dialog (Qt's own, offscreen): its buttons
    // and captions read in Chinese.
    void fileDialogInTheUsersLanguage()
    {
        QCOMPARE(QLocale::system().name(), QString("zh_CN"));
        QStandardPaths::setTestModeEnabled(true);  // no recent files or recovery of the user's
        TForm_Schedule schedule('.', test::App().title());
        QStringList texts;
        test::TModalProbe probe([&texts](QWidget* dialog) {
            for (const QAbstractButton* button : dialog->findChildren<QPushButton*>())
                if (button->isVisible() && !button->text().isEmpty())
                    texts << button->text();
            for (const QLabel* label : dialog->findChildren<QLabel*>())
                if (label->isVisible() && !label->text().isEmpty())
                    texts << label->text();
            dialog->close();
        });
        QVERIFY(!schedule.document().Open());
        QVERIFY(probe.fired());
        QVERIFY(texts.size() >= 3);  // 打开, 取消, and the captions of the name and the type
        for (const QString& text : texts)
            QVERIFY2(text.contains(QRegularExpression(QStringLiteral("\\p{Han}"))), qPrintable(texts.join(" | ")));
    }

    void laidOutLeftToRight()
    {
        QCOMPARE(QGuiApplication::layoutDirection(), Qt::LeftToRight);
        test::TWindows windows('.');
        QVERIFY(windows.main.isLeftToRight());
        QVERIFY(windows.help.isLeftToRight());
        // The outer title stands at the left, where the style puts it for
        // this box.
        auto* box = windows.main.findChild<QGroupBox*>("GroupBox1");
        QStyleOptionGroupBox option;
        option.initFrom(box);
        option.text = box->title();
        option.subControls = QStyle::SC_GroupBoxLabel | QStyle::SC_GroupBoxFrame;
        const QRect title = box->style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, box);
        QVERIFY2(title.left() < box->width() / 4, qPrintable(QString("title from x = %1").arg(title.left())));
    }
};

int main(int argc, char** argv)
{
    return test::RunWindowTests<TestLocale>(argc, argv);
}

#include "locale_test.moc"
