#include "dialog_probe.h"
#include "form_duct.h"
#include "form_help1.h"
#include "window_fixture.h"

#include <QAccessible>
#include <QClipboard>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <QWindow>

#include <memory>

class TestFormHelp1 : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<test::TWindows> windows_;
    TForm_Duct* main_ = nullptr;
    TForm_help1* help_ = nullptr;

    QPlainTextEdit* Memo() const { return help_->findChild<QPlainTextEdit*>("memo1"); }
    QPushButton* MainButton(const char* name) const { return main_->findChild<QPushButton*>(name); }

    // Presses "帮助" and hands the help window, open and modal, to `act`,
    // which must close it.
    bool WithHelpOpen(const std::function<void(QWidget*)>& act)
    {
        test::TModalProbe probe(act);
        QTest::mouseClick(MainButton("Button_H_help"), Qt::LeftButton);
        return probe.fired();
    }

private slots:
    void init()
    {
        windows_ = std::make_unique<test::TWindows>('.');
        main_ = &windows_->main;
        help_ = &windows_->help;
        main_->show();
        QVERIFY(QTest::qWaitForWindowExposed(main_));
    }

    void cleanup() { windows_.reset(); }

    void createdHidden()
    {
        QVERIFY(!help_->isVisible());
        QCOMPARE(help_->windowTitle(), QString("帮助"));
        const ui::TDesignScale scale = ui::ScreenDesignScale();
        QCOMPARE(help_->size(), QSize(scale(353), scale(415)));
        QCOMPARE(help_->minimumSize(), help_->maximumSize());
        QVERIFY(!(help_->windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
        QCOMPARE(Memo()->font().pixelSize(), scale(18));
        QCOMPARE(Memo()->palette().color(QPalette::Text), QColor(0, 128, 128));
        QCOMPARE(Memo()->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
        QCOMPARE(Memo()->lineWrapMode(), QPlainTextEdit::WidgetWidth);
    }

    // A screen reader names the text area by the text's title, and the
    // window as a dialog by its caption.
    void namedToAScreenReader()
    {
        QAccessibleInterface* memo = QAccessible::queryAccessibleInterface(Memo());
        QCOMPARE(memo->text(QAccessible::Name), QString("通风管道阻力计算说明"));
        QAccessibleInterface* window = QAccessible::queryAccessibleInterface(help_);
        QCOMPARE(window->role(), QAccessible::Dialog);
        QCOMPARE(window->text(QAccessible::Name), QString("帮助"));
    }

    void text_data()
    {
        QTest::addColumn<int>("line");
        QTest::addColumn<QString>("text");
        const char* const lines[] = {
            "       ",
            "        通风管道阻力计算说明",
            "",
            "1.计算方法：",
            "    根据Vorandel编《使用供暖空调设计",
            "手册》提供的方法计算。",
            "2.数据输入：",
            "    风管尺寸：输入圆管直径和矩形管",
            "的边长。    ",
            "    风量：风管内的风量。",
            "    风管长度：如果给出风管长度，它",
            "将计算该管段的总阻力。",
            "3.结果输出：",
            "    数据输入完成后，按“计算”按扭",
            "，在结果输出栏将给出计算结果。",
            "    欢迎大家使用，有什么建议和意见",
            "，请与我联系。",
            "    作者：Kestrume",
            "\u3000\u3000E_mail：kestrume@example.com",
        };
        int n = 0;
        for (const char* line : lines) {
            ++n;
            QTest::addRow("line %d -> \"%s\"", n, line) << n << QString::fromUtf8(line);
        }
    }

    void text()
    {
        QFETCH(int, line);
        QFETCH(QString, text);
        const QStringList lines = Memo()->toPlainText().split(QLatin1Char('\n'));
        QCOMPARE(lines.size(), 19);
        QCOMPARE(lines.at(line - 1), text);
    }

    void shownModallyTwiceWithTheSameText()
    {
        const QString before = Memo()->toPlainText();
        for (int press = 0; press < 2; ++press) {
            QString shown;
            bool modal = false;
            const bool opened = WithHelpOpen([&](QWidget* w) {
                modal = w == help_ && help_->isModal();
                shown = Memo()->toPlainText();
                QTest::mouseClick(help_->findChild<QPushButton*>("Button1"), Qt::LeftButton);
            });
            QVERIFY(opened);
            QVERIFY(modal);
            QCOMPARE(shown, before);
            QVERIFY(!help_->isVisible());
        }
    }

    void readOnlyButSelectable()
    {
        const QString before = Memo()->toPlainText();
        help_->show();
        Memo()->setFocus();
        QTest::keyClicks(Memo(), "typed");
        QTest::keyClick(Memo(), Qt::Key_Return);
        QTest::keyClick(Memo(), Qt::Key_Delete);
        QTest::keyClick(Memo(), Qt::Key_Backspace);
        QCOMPARE(Memo()->toPlainText(), before);
        QVERIFY(help_->isVisible());  // neither Return nor anything else closed it

        QTest::keyClick(Memo(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(Memo(), Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QGuiApplication::clipboard()->text(), before);
        help_->close();
    }

    void mainWindowIgnoresInputWhileOpen()
    {
        auto* flow = main_->findChild<QLineEdit*>("Edit_InG");
        flow->setText("1000");
        QString velocity = "unset";
        // Through the window system, as the user's input arrives.
        QPushButton* calculate = MainButton("Button_H_cal");
        QWindow* window = main_->windowHandle();
        const QPoint onCalculate = calculate->mapTo(main_, calculate->rect().center());
        const bool opened = WithHelpOpen([&](QWidget*) {
            QTest::mouseClick(window, Qt::LeftButton, {}, onCalculate);
            flow->setFocus();
            QTest::keyClick(window, Qt::Key_9);
            velocity = main_->findChild<QLineEdit*>("Edit_V")->text();
            help_->close();
        });
        QVERIFY(opened);
        QCOMPARE(velocity, QString());
        QCOMPARE(flow->text(), QString("1000"));
        QTest::mouseClick(window, Qt::LeftButton, {}, onCalculate);  // usable again
        QCOMPARE(main_->findChild<QLineEdit*>("Edit_V")->text().trimmed(), QString("7.01"));
    }

    void escapeLeavesItOpen()
    {
        help_->show();
        QTest::keyClick(help_, Qt::Key_Escape);
        QVERIFY(help_->isVisible());
        QTest::mouseClick(help_->findChild<QPushButton*>("Button1"), Qt::LeftButton);
        QVERIFY(!help_->isVisible());
    }
};

int main(int argc, char** argv)
{
    return test::RunWindowTests<TestFormHelp1>(argc, argv);
}

#include "form_help1_test.moc"
