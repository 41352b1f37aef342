/*
 * Tests the help window as built alongside the main window by a test::TWindows fixture: hidden at
 * first, sized and laid out as the design's help window describes, holding the design's help
 * lines, and named for accessibility. init builds a fresh fixture and shows the main window, and
 * cleanup destroys it, so no test sees another's state. Tests that need the help window opened by
 * the user go through WithHelpOpen and inspect it from inside the callback while it is up. Other
 * tests call show() on it directly.
 */
#include "tests/window/dialog_probe.h"
#include "ui/form_duct.h"
#include "ui/form_help1.h"
#include "tests/window/window_fixture.h"

#include <QAccessible>
#include <QClipboard>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <QWindow>

#include <memory>

namespace {

using ui::Text;

// The design description behind the caption, client size and control places checked in
// createdHidden and the accessible name in namedToAScreenReader.
const duct::design::TWindowDesign& kHelp = duct::design::HelpWindow();

// Converts each design line with ui::Text, so comparisons with the memo's text are between
// QStrings, line for line.
QStringList HelpLines()
{
    QStringList lines;
    for (const std::string_view line : duct::design::HelpLines())
        lines << Text(line);
    return lines;
}

}  // namespace

class TestFormHelp1 : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<test::TWindows> windows_;
    TForm_Duct* main_ = nullptr;
    TForm_help1* help_ = nullptr;

    // Looked up by object name on each call, so it follows whatever widget the form holds now;
    // findChild gives null if no "memo1" child exists.
    QPlainTextEdit* Memo() const { return help_->findChild<QPlainTextEdit*>("memo1"); }
    QPushButton* MainButton(const char* name) const { return main_->findChild<QPushButton*>(name); }

    // Presses "帮助" and hands the help window, open and modal, to `act`,
    // which must close it.
    bool WithHelpOpen(const std::function<void(QWidget*)>& act)
    {
        // The probe is set up before the click so it is in place once the help window opens; its
        // fired() result is what callers verify as "opened".
        test::TModalProbe probe(act);
        QTest::mouseClick(MainButton("Button_H_help"), Qt::LeftButton);
        return probe.fired();
    }

private slots:
    void init()
    {
        // The same '.' separator is what ResultTexts and OutcomeWith are given in
        // mainWindowIgnoresInputWhileOpen, so expected results match.
        windows_ = std::make_unique<test::TWindows>('.');
        main_ = &windows_->main;
        help_ = &windows_->help;
        main_->show();
        // Clicks and key events sent to the main window need it exposed first.
        QVERIFY(QTest::qWaitForWindowExposed(main_));
    }

    void cleanup() { windows_.reset(); }

    void createdHidden()
    {
        QVERIFY(!help_->isVisible());
        QCOMPARE(help_->windowTitle(), Text(kHelp.caption));
        const ui::TScreenScale scale = ui::PrimaryScreenScale();
        // Both the expected size and each control's geometry go through the same primary-screen
        // scale, so the test holds at any scale factor.
        QCOMPARE(help_->size(), QSize(scale(kHelp.clientWidth), scale(kHelp.clientHeight)));
        for (const duct::design::TControl& control : kHelp.controls) {
            const QWidget* w = help_->findChild<QWidget*>(Text(control.name));
            QVERIFY2(w, control.name.data());
            QCOMPARE(w->geometry(), scale(control.place));
        }
        QCOMPARE(help_->findChild<QPushButton*>("Button1")->text(),
                 Text(duct::design::FindControl(kHelp, "Button1")->caption));
        // Equal minimum and maximum sizes mean the user cannot resize the window.
        QCOMPARE(help_->minimumSize(), help_->maximumSize());
        QVERIFY(!(help_->windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
        QCOMPARE(Memo()->font().pixelSize(), scale(duct::design::kDesignFontPixels));
        const duct::design::TColour teal = duct::design::kHelpTextColour;
        QCOMPARE(Memo()->palette().color(QPalette::Text), QColor(teal.red, teal.green, teal.blue));
        QCOMPARE(Memo()->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
        QCOMPARE(Memo()->lineWrapMode(), QPlainTextEdit::WidgetWidth);
    }

    // A screen reader names the text area by the text's title, and the
    // window as a dialog by its caption.
    void namedToAScreenReader()
    {
        QAccessibleInterface* memo = QAccessible::queryAccessibleInterface(Memo());
        QCOMPARE(memo->text(QAccessible::Name), HelpLines().at(duct::design::kHelpTitleLine).trimmed());
        QAccessibleInterface* window = QAccessible::queryAccessibleInterface(help_);
        QCOMPARE(window->role(), QAccessible::Dialog);
        QCOMPARE(window->text(QAccessible::Name), Text(kHelp.caption));
    }

    // The description's help text, line by line, blanks and all.
    void text() { QCOMPARE(Memo()->toPlainText().split(QLatin1Char('\n')), HelpLines()); }

    void shownModallyTwiceWithTheSameText()
    {
        const QString before = Memo()->toPlainText();
        // A second press checks that reopening neither changes nor adds to the text and that the
        // window can open again after Button1 closed it.
        for (int press = 0; press < 2; ++press) {
            QString shown;
            bool modal = false;
            const bool opened = WithHelpOpen([&](QWidget* w) {
                // Read inside the callback, while the window is still up; after it closes only its
                // hidden state is left to check.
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
        // Shown without a modal loop, so key clicks can be sent straight to the memo.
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
        // Ctrl+A then Ctrl+C copying the whole text shows selection still works although edits are
        // refused.
        QCOMPARE(QGuiApplication::clipboard()->text(), before);
        help_->close();
    }

    void mainWindowIgnoresInputWhileOpen()
    {
        const duct::examples::TWorkedExample& example = duct::examples::Example(duct::examples::kRect200);
        test::Enter(*main_, example.request);
        auto* flow = main_->findChild<QLineEdit*>("Edit_InG");
        // Starts as "unset" so the later comparison with an empty string proves the callback ran
        // and read an empty velocity field.
        QString velocity = "unset";
        // Through the window system, as the user's input arrives.
        QPushButton* calculate = MainButton("Button_H_cal");
        QWindow* window = main_->windowHandle();
        const QPoint onCalculate = calculate->mapTo(main_, calculate->rect().center());
        const bool opened = WithHelpOpen([&](QWidget*) {
            // Sent to the QWindow as window-system input, which modality can block, instead of
            // straight to the button widget.
            QTest::mouseClick(window, Qt::LeftButton, {}, onCalculate);
            flow->setFocus();
            QTest::keyClick(window, Qt::Key_9);
            velocity = main_->findChild<QLineEdit*>("Edit_V")->text();
            help_->close();
        });
        QVERIFY(opened);
        QCOMPARE(velocity, QString());
        QCOMPARE(flow->text(), QString::fromStdString(example.request.flowText));
        // Once the help window is closed, the same click must compute the example's first result.
        QTest::mouseClick(window, Qt::LeftButton, {}, onCalculate);  // usable again
        QCOMPARE(main_->findChild<QLineEdit*>("Edit_V")->text(),
                 test::ResultTexts(duct::examples::OutcomeWith(example, '.')).at(0));
    }

    void escapeLeavesItOpen()
    {
        help_->show();
        // Escape must leave the window open; only Button1 closes it.
        QTest::keyClick(help_, Qt::Key_Escape);
        QVERIFY(help_->isVisible());
        QTest::mouseClick(help_->findChild<QPushButton*>("Button1"), Qt::LeftButton);
        QVERIFY(!help_->isVisible());
    }
};

int main(int argc, char** argv)
{
    // Returns the exit status of running every private slot of TestFormHelp1.
    return test::RunWindowTests<TestFormHelp1>(argc, argv);
}

#include "form_help1_test.moc"
