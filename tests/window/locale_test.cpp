// The windows under a Chinese locale (CTest runs this test with
// LC_ALL=zh_CN.UTF-8): what Qt itself shows in them, the edits' context menu
// here, is in Chinese too. The layout's direction stays left to right in
// every locale, one whose translation reads right to left included (CTest
// runs laidOutLeftToRight again under Arabic and Persian locales).

#include "tests/window/window_fixture.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QMenu>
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
