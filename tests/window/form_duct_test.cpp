#include "tests/window/dialog_probe.h"
#include "tests/window/open_watch.h"
#include "ui/form_duct.h"
#include "ui/icons.h"
#include "tests/window/window_fixture.h"

#include <QAccessible>
#include <QCheckBox>
#include <QPlainTextEdit>
#include <QClipboard>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSet>
#include <QSignalSpy>
#include <QSpontaneKeyEvent>
#include <QTemporaryDir>
#include <QTest>
#include <QWindow>

#include <memory>

namespace {

const QStringList kResultOrder = test::ResultEditNames();
// The text entries: the controls of the request's texts.
const QStringList kEntries = [] {
    QStringList names;
    for (const duct::design::TRequestEntry& entry : duct::design::kRequestEntries)
        if (!duct::design::IsSwitch(entry.field))
            names << ui::Text(entry.control);
    return names;
}();

using duct::design::TControl;
using duct::design::TControlKind;
using duct::examples::Example;
using duct::examples::OutcomeWith;
using ui::Text;
namespace examples = duct::examples;

const duct::design::TWindowDesign& kMain = duct::design::MainWindow();
const QString kLabel9Caption = Text(duct::design::FindControl(kMain, duct::design::kMarkLabel)->caption);

// The name a screen reader is told of a field: its label's caption, or the
// caption of the choice that stands for it; a group's own caption.
QString DesignedName(const TControl& control)
{
    if (control.kind == TControlKind::Group)
        return Text(control.caption);
    if (!control.namedBy.empty())
        return Text(duct::design::FindControl(kMain, control.namedBy)->caption);
    for (const TControl& label : kMain.controls)
        if (label.buddy == control.name)
            return Text(label.caption);
    return {};
}

}  // namespace

class TestFormDuct : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<test::TWindows> windows_;
    TForm_Duct* form_ = nullptr;

    void Open(char decimalSeparator)
    {
        windows_.reset();
        windows_ = std::make_unique<test::TWindows>(decimalSeparator);
        form_ = &windows_->main;
        form_->show();
        QVERIFY(QTest::qWaitForWindowExposed(form_));
        QApplication::setActiveWindow(form_);
    }

    template <class W>
    W* Get(const QString& name) const
    {
        W* w = form_->findChild<W*>(name);
        if (!w)
            qFatal("no control %s", qPrintable(name));
        return w;
    }
    QLineEdit* Edit(const QString& name) const { return Get<QLineEdit>(name); }
    QComboBox* Combo(const QString& name) const { return Get<QComboBox>(name); }
    QString EntryText(const QString& name) const
    {
        return name.startsWith("ComboBox") ? Combo(name)->currentText() : Edit(name)->text();
    }
    void Calculate() { QTest::mouseClick(Get<QPushButton>("Button_H_cal"), Qt::LeftButton); }

    void Enter(const duct::TCalcRequest& request) { test::Enter(*form_, request); }
    // A worked example's entries, typed with the window's separator '.'.
    void Enter(std::string_view example) { Enter(Example(example).request); }
    // The velocity field's text for a worked example.
    static QString VelocityOf(std::string_view example, char separator = '.')
    {
        return test::ResultTexts(OutcomeWith(Example(example), separator)).at(0);
    }

    QStringList Results() const
    {
        QStringList texts;
        for (const QString& name : kResultOrder)
            texts << Edit(name)->text();
        return texts;
    }

    QStringList Entries() const
    {
        QStringList texts;
        for (const QString& name : kEntries)
            texts << EntryText(name);
        return texts;
    }

private slots:
    void init() { Open('.'); }

    void cleanup()
    {
        windows_.reset();
        form_ = nullptr;
    }

    // The main window's own beyond what every window of the description
    // has (window_controls_test): its icon, and no control the description
    // does not name.
    void showsTheDescription()
    {
        QCOMPARE(form_->windowIcon().pixmap(32).toImage().convertToFormat(QImage::Format_ARGB32),
                 ui::DuctWindowIconImage().convertToFormat(QImage::Format_ARGB32));
        for (const QWidget* w : form_->findChildren<QWidget*>())
            if (!w->objectName().isEmpty() && !w->objectName().startsWith("qt_") && w->parentWidget() != nullptr &&
                w->isVisibleTo(form_) && !qobject_cast<const QLineEdit*>(w->parentWidget()) &&
                !qobject_cast<const QComboBox*>(w->parentWidget()))
                QVERIFY2(duct::design::FindControl(kMain, w->objectName().toStdString()), qPrintable(w->objectName()));
    }

    void windowIcon()
    {
        const QImage icon = ui::DuctWindowIconImage();
        QCOMPARE(icon.size(), QSize(32, 32));
        QSet<QRgb> opaque;
        for (int y = 0; y < icon.height(); ++y)
            for (int x = 0; x < icon.width(); ++x)
                if (qAlpha(icon.pixel(x, y)) != 0)
                    opaque.insert(icon.pixel(x, y));
        QVERIFY2(opaque.size() <= 16, "a 16-colour icon");
        QVERIFY(opaque.size() >= 3);  // rim, disc and hub at least
    }

    void captionsAreNotClipped()
    {
        QStringList clipped;
        for (const QWidget* control : test::ClippedCaptions(form_))
            clipped << control->objectName();
        QVERIFY2(clipped.isEmpty(), qPrintable(clipped.join(", ")));
    }

    // Every worked example with results; and one with a segment text that
    // the switch, off, leaves unread.
    void calculates_data()
    {
        QTest::addColumn<QString>("example");
        QTest::addColumn<QString>("unreadSegment");
        for (const examples::TWorkedExample& e : examples::WorkedExamples())
            if (std::holds_alternative<examples::TNumbers>(e.expected))
                QTest::newRow(e.what.data()) << QString::fromUtf8(e.key) << QString();
        QTest::newRow("segment off, xyz -> as without") << QString::fromUtf8(examples::kRect200) << "xyz";
    }

    void calculates()
    {
        QFETCH(QString, example);
        QFETCH(QString, unreadSegment);
        const examples::TWorkedExample& e = Example(example.toStdString());
        duct::TCalcRequest request = e.request;
        if (!unreadSegment.isNull()) {
            QVERIFY(!request.segmentOn);
            request.segmentText = unreadSegment.toStdString();
        }

        // Stale texts in every field, so that each write shows as a change.
        for (const QString& name : kResultOrder)
            Edit(name)->setText("stale");
        QStringList written;
        for (const QString& name : kResultOrder)
            connect(Edit(name), &QLineEdit::textChanged, this, [&written, name] { written << name; });

        Enter(request);
        const QStringList entries = Entries();
        Calculate();

        QCOMPARE(Results(), test::ResultTexts(OutcomeWith(e, '.')));
        QCOMPARE(written, kResultOrder);
        QCOMPARE(Entries(), entries);
        QCOMPARE(Edit("Edit_V")->cursorPosition(), 0);
    }

    void commaLocale()
    {
        Open(',');
        const examples::TWorkedExample& e = Example(examples::kRound500);
        duct::TCalcRequest request = examples::RequestWith(e, ',');
        request.flowText += ",0";
        Enter(request);
        Calculate();
        QCOMPARE(Results(), test::ResultTexts(OutcomeWith(e, ',')));
    }

    void missingEntryDialogs_data()
    {
        QTest::addColumn<QString>("example");
        for (const std::string_view key : {examples::kMissingFlow, examples::kMissingSegment})
            QTest::newRow(Example(key).what.data()) << QString::fromUtf8(key);
    }

    void missingEntryDialogs()
    {
        QFETCH(QString, example);
        const examples::TWorkedExample& e = Example(example.toStdString());
        const QString message = QString::fromStdString(std::get<duct::TStop>(e.expected).message);
        Enter(e.request);
        test::TDialogProbe probe;
        Calculate();
        QVERIFY(probe.seen().shown);
        QCOMPARE(probe.seen().caption, Text(duct::design::kErrorKindCaption));
        QCOMPARE(probe.seen().text, message);
        QCOMPARE(probe.seen().icon, QMessageBox::Critical);
        QCOMPARE(probe.seen().buttons, QStringList{Text(duct::design::kOkButtonCaption)});
        QVERIFY(probe.seen().modal);
        QVERIFY(probe.seen().centred);
        QCOMPARE(Results(), QStringList(9, QString()));
    }

    void errorBoxKeepsEveryEntry()
    {
        Enter(examples::kRect200);
        Calculate();
        const QStringList results = Results();
        Edit("Edit_InG")->setText("abc");
        Edit("Edit_InL")->setText("kept");
        const QStringList entries = Entries();

        test::TDialogProbe probe;
        Calculate();
        QVERIFY(probe.seen().shown);
        QCOMPARE(probe.seen().caption, test::App().title());
        QCOMPARE(probe.seen().text, QString("'abc' is not a valid floating point value."));
        QCOMPARE(probe.seen().icon, QMessageBox::Critical);
        QCOMPARE(probe.seen().buttons, QStringList{Text(duct::design::kOkButtonCaption)});
        QCOMPARE(Entries(), entries);
        QCOMPARE(Results(), results);
        QVERIFY(form_->isVisible());
    }

    // What the user entered is named as entered: the error box reads no
    // markup in it, so a tag neither changes the look nor makes it open a file.
    void errorBoxNamesMarkupAsEntered()
    {
        QTemporaryDir dir;
        const QString picture = dir.filePath("picture.png");
        QVERIFY(QImage(8, 8, QImage::Format_RGB32).save(picture));
        const test::TOpenWatch watch(picture);
        for (const QString& flow : {QString("<b>5</b>"), "<img src=" + picture + ">"}) {
            Edit("Edit_InG")->setText(flow);
            test::TDialogProbe probe;
            Calculate();
            QVERIFY(probe.seen().shown);
            QCOMPARE(probe.seen().text, "'" + flow + "' is not a valid floating point value.");
            QCOMPARE(probe.seen().textFormat, Qt::PlainText);
        }
        if (watch.watching())
            QVERIFY2(!watch.opened(), "the error box opened the file the entry names");
    }

    void longPasteKeptAndNamedWhole_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<bool>("round");
        QTest::newRow("ComboBox_D, round -> named whole") << "ComboBox_D" << true;
        QTest::newRow("ComboBox_L -> named whole") << "ComboBox_L" << false;
        QTest::newRow("ComboBox_W -> named whole") << "ComboBox_W" << false;
        QTest::newRow("Edit_InG -> named whole") << "Edit_InG" << false;
        QTest::newRow("Edit_InL -> named whole") << "Edit_InL" << false;
    }

    // An entry keeps a paste of any length, and the error box names it whole.
    void longPasteKeptAndNamedWhole()
    {
        QFETCH(QString, entry);
        QFETCH(bool, round);
        duct::TCalcRequest request = Example(examples::kRect200Over20).request;
        if (round) {
            request.shape = duct::TDuctShape::Round;
            request.diameterText = request.sideLengthText;
        }
        Enter(request);
        const QString pasted = QString("12345abcde").repeated(10000);
        QGuiApplication::clipboard()->setText(pasted);
        QLineEdit* edit = entry.startsWith("ComboBox") ? Combo(entry)->lineEdit() : Edit(entry);
        edit->setFocus();
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(EntryText(entry).size(), pasted.size());

        test::TDialogProbe probe;
        Calculate();
        QVERIFY(probe.seen().shown);
        const QString named = "'" + pasted + "' is not a valid floating point value.";
        QCOMPARE(probe.seen().text.size(), named.size());
        QVERIFY(probe.seen().text == named);
    }

    void pasteKeepsTheFirstLine_data()
    {
        QTest::addColumn<QString>("before");
        QTest::addColumn<int>("cursor");  // where the paste goes; -1: over the whole text
        QTest::addColumn<QString>("pasted");
        QTest::addColumn<QString>("after");
        QTest::newRow("1000\\r\\n -> 1000") << "9" << -1 << "1000\r\n" << "1000";
        QTest::newRow("1000\\n -> 1000") << "9" << -1 << "1000\n" << "1000";
        QTest::newRow("1000\\r -> 1000") << "9" << -1 << "1000\r" << "1000";
        QTest::newRow("12\\n34 -> 12") << "9" << -1 << "12\n34" << "12";
        QTest::newRow("\\r\\n alone -> empty") << "9" << -1 << "\r\n" << "";
        QTest::newRow("blanks kept:  1 000 \\n -> ' 1 000 '") << "9" << -1 << " 1 000 \n" << " 1 000 ";
        QTest::newRow("34\\n56 into 1|2 -> 1342") << "12" << 1 << "34\n56" << "1342";
    }

    // A paste of several lines, as a spreadsheet cell is copied, keeps what
    // comes before the first line break, in every entry.
    void pasteKeepsTheFirstLine()
    {
        QFETCH(QString, before);
        QFETCH(int, cursor);
        QFETCH(QString, pasted);
        QFETCH(QString, after);
        QGuiApplication::clipboard()->setText(pasted);
        for (const QString& entry : kEntries) {
            QLineEdit* edit = entry.startsWith("ComboBox") ? Combo(entry)->lineEdit() : Edit(entry);
            edit->setText(before);
            edit->setFocus();
            if (cursor < 0)
                edit->selectAll();
            else
                edit->setCursorPosition(cursor);
            QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
            QCOMPARE(EntryText(entry), after);
        }
    }

    void pastedCellCalculates()
    {
        duct::TCalcRequest request = Example(examples::kRect200).request;
        const QString flow = QString::fromStdString(request.flowText);
        request.flowText.clear();
        Enter(request);
        QGuiApplication::clipboard()->setText(flow + "\r\n");
        Edit("Edit_InG")->setFocus();
        QTest::keyClick(Edit("Edit_InG"), Qt::Key_V, Qt::ControlModifier);
        test::TDialogProbe probe;
        Calculate();
        QVERIFY(!probe.seen().shown);
        QCOMPARE(Edit("Edit_V")->text(), VelocityOf(examples::kRect200));
    }

    // The error box belongs to the window whose "计算" raised it, also when
    // no window is active (a screen reader's press, say): it stays above it
    // and goes with it.
    void errorBoxBelongsToTheWindow()
    {
        Edit("Edit_InG")->setText("abc");
        QApplication::setActiveWindow(nullptr);
        QWindow* owner = nullptr;
        test::TModalProbe probe([&owner](QWidget* box) {
            owner = box->windowHandle()->transientParent();
            box->close();
        });
        Get<QPushButton>("Button_H_cal")->click();
        QVERIFY(probe.fired());
        QCOMPARE(owner, form_->windowHandle());
    }

    void noConvergenceMarkAndItsRestoration()
    {
        Enter(examples::kRect200);
        Calculate();
        const QStringList results = Results();

        Enter(examples::kNoConvergence);
        {
            test::TDialogProbe probe;  // any dialog would have been shown, and closed, by now
            Calculate();
            QVERIFY(!probe.seen().shown);
        }
        QCOMPARE(Get<QLabel>("Label9")->text(), QString(duct::kNoConvergenceMark));
        QCOMPARE(Results(), results);

        Enter(examples::kRound500);
        Calculate();
        QCOMPARE(Get<QLabel>("Label9")->text(), kLabel9Caption);
        QCOMPARE(Edit("Edit_V")->text(), VelocityOf(examples::kRound500));
    }

    // Tab visits the description's stops, round to the first one again.
    void tabOrder()
    {
        QStringList expected;
        for (const TControl* stop : duct::design::TabStopsAtStart(kMain))
            expected << Text(stop->name);
        expected << expected.front();
        Get<QWidget>(expected.front())->setFocus(Qt::TabFocusReason);
        QStringList seen{QApplication::focusWidget()->objectName()};
        for (int i = 1; i < expected.size(); ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QWidget* w = QApplication::focusWidget();
            // An editable combo box's focus sits in its line edit.
            seen << (qobject_cast<QComboBox*>(w->parentWidget()) ? w->parentWidget() : w)->objectName();
        }
        QCOMPARE(seen, expected);

        // The checked radio button is the pair's only tab stop.
        Get<QRadioButton>("RadioButton_yuan")->setChecked(true);
        QVERIFY(Get<QRadioButton>("RadioButton_yuan")->focusPolicy() & Qt::TabFocus);
        QVERIFY(!(Get<QRadioButton>("RadioButton_fang")->focusPolicy() & Qt::TabFocus));
    }

    // The wheel over a size nobody is editing changes nothing; over the one
    // that has the focus it steps through the list.
    void wheelStepsOnlyTheFocusedComboBox()
    {
        const auto roll = [](QComboBox* combo, int steps) {
            // To the edit under the pointer, as from the mouse: Qt hands the
            // wheel on to the parents and gives the focus by it.
            QWidget* under = combo->lineEdit();
            const QPointF at = QRectF(under->rect()).center();
            for (int i = 0; i < steps; ++i) {
                QWheelEvent wheel(at, under->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton,
                                  Qt::NoModifier, Qt::NoScrollPhase, false);
                QSpontaneKeyEvent::setSpontaneous(&wheel);
                qApp->notify(under, &wheel);  // as Qt Test delivers the mouse's events
            }
        };
        Edit("Edit_InG")->setFocus();
        for (const char* name : {"ComboBox_D", "ComboBox_L", "ComboBox_W"}) {
            const QString before = Combo(name)->currentText();
            roll(Combo(name), 3);
            QCOMPARE(Combo(name)->currentText(), before);
            QVERIFY(Edit("Edit_InG")->hasFocus());
        }
        Combo("ComboBox_D")->setFocus();
        QVERIFY(Combo("ComboBox_D")->hasFocus());
        roll(Combo("ComboBox_D"), 3);
        QCOMPARE(Combo("ComboBox_D")->currentText(), QString("700"));
    }

    void enterAndEscapeDoNothingInEdits()
    {
        Enter(examples::kRect200);
        for (const char* name : {"Edit_InG", "Edit_InL"}) {
            Edit(name)->setFocus();
            QTest::keyClick(Edit(name), Qt::Key_Return);
            QTest::keyClick(Edit(name), Qt::Key_Enter);
            QTest::keyClick(Edit(name), Qt::Key_Escape);
        }
        Combo("ComboBox_L")->setFocus();
        QTest::keyClick(Combo("ComboBox_L")->lineEdit(), Qt::Key_Return);
        QCOMPARE(Results(), QStringList(9, QString()));
        QCOMPARE(Combo("ComboBox_L")->count(), 13);
        QVERIFY(form_->isVisible());
    }

    void enterAndSpaceClickAFocusedButton_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::newRow("Return -> calculates") << int(Qt::Key_Return) << int(Qt::NoModifier);
        QTest::newRow("Enter -> calculates") << int(Qt::Key_Enter) << int(Qt::NoModifier);
        // As a keyboard's keypad sends it.
        QTest::newRow("keypad Enter -> calculates") << int(Qt::Key_Enter) << int(Qt::KeypadModifier);
        QTest::newRow("Space -> calculates") << int(Qt::Key_Space) << int(Qt::NoModifier);
    }

    void enterAndSpaceClickAFocusedButton()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        Enter(examples::kRect200);
        auto* button = Get<QPushButton>("Button_H_cal");
        button->setFocus();
        QSignalSpy clicked(button, &QPushButton::clicked);
        QTest::keyClick(button, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QTRY_COMPARE(clicked.count(), 1);
        QCOMPARE(Edit("Edit_V")->text(), VelocityOf(examples::kRect200));
    }

    void accessibleNames_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("name");
        for (const TControl& control : kMain.controls) {
            const bool named = control.kind == TControlKind::Edit || control.kind == TControlKind::Combo ||
                               control.kind == TControlKind::Group || control.kind == TControlKind::Panel;
            if (named)
                QTest::addRow("%s -> %s", control.name.data(), qPrintable(DesignedName(control)))
                    << Text(control.name) << DesignedName(control);
        }
    }

    // A control is named by its label, a group by its own title, and a
    // screen reader is told that name through Qt's accessibility interfaces:
    // Qt's own for edits and groups, ours for combo boxes, which also give
    // their text as the value.
    void accessibleNames()
    {
        QFETCH(QString, control);
        QFETCH(QString, name);
        QWidget* w = form_->findChild<QWidget*>(control);
        QVERIFY(w);
        QCOMPARE(w->accessibleName(), name);
        QAccessibleInterface* a = QAccessible::queryAccessibleInterface(w);
        QVERIFY(a);
        QCOMPARE(a->text(QAccessible::Name), name);
        if (auto* combo = qobject_cast<QComboBox*>(w)) {
            QCOMPARE(a->role(), QAccessible::ComboBox);
            combo->setEditText("315");
            QCOMPARE(a->text(QAccessible::Value), QString("315"));
            QCOMPARE(a->childCount(), 2);  // the list and the edit
            QCOMPARE(a->child(1)->object(), combo->lineEdit());
            QCOMPARE(a->indexOfChild(a->child(0)), 0);
            // The edit, where the focus sits, is named as the box is.
            QCOMPARE(a->child(1)->text(QAccessible::Name), name);
            QCOMPARE(a->child(1)->text(QAccessible::Value), QString("315"));
        }
        if (qobject_cast<QFrame*>(w) && !qobject_cast<QGroupBox*>(w))
            QCOMPARE(a->role(), QAccessible::Pane);
    }

    // No item of a closed list has the focus to a screen reader, before the
    // list was first opened and after.
    void closedListsHaveNoFocusedItem()
    {
        for (const char* name : {"ComboBox_D", "ComboBox_L", "ComboBox_W"}) {
            QComboBox* combo = Combo(name);
            QAccessibleInterface* list = QAccessible::queryAccessibleInterface(combo)->child(0);
            for (const bool opened : {false, true}) {
                if (opened) {
                    combo->showPopup();
                    combo->hidePopup();
                }
                for (int i = 0; i < list->childCount(); ++i) {
                    QAccessibleInterface* item = list->child(i);
                    QVERIFY2(!item->state().focused, qPrintable(QString("%1 %2, list opened before: %3")
                                                                    .arg(name, item->text(QAccessible::Name))
                                                                    .arg(opened)));
                }
            }
        }
    }

    // The window itself is a window to a screen reader, named by its title.
    void windowIsAWindowToAScreenReader()
    {
        QAccessibleInterface* a = QAccessible::queryAccessibleInterface(form_);
        QCOMPARE(a->role(), QAccessible::Window);
        QCOMPARE(a->text(QAccessible::Name), Text(kMain.caption));
    }

    // The 出界 mark names the field it stands beside, as its caption did, and
    // the good result after it gives the caption back.
    void noConvergenceMarkReachesAScreenReader()
    {
        QAccessibleInterface* field = QAccessible::queryAccessibleInterface(Edit("Edit_W"));
        QCOMPARE(field->text(QAccessible::Name), kLabel9Caption);
        Enter(examples::kNoConvergence);
        Calculate();
        QCOMPARE(field->text(QAccessible::Name), QString(duct::kNoConvergenceMark));
        Enter(examples::kRound500);
        Calculate();
        QCOMPARE(field->text(QAccessible::Name), kLabel9Caption);
    }

    void quitClosesTheWindow()
    {
        QTest::mouseClick(Get<QPushButton>("Button_H_quit"), Qt::LeftButton);
        QVERIFY(!form_->isVisible());
    }

    // Anything thrown inside an event handler ends in the error box, not in
    // the event loop. (A custom event: unwinding through Qt's own mouse or key
    // delivery would skip Qt's clean-up, which is why nothing of ours throws.)
    void exceptionsReachTheErrorBox()
    {
        static const auto kThrowEvent = static_cast<QEvent::Type>(QEvent::registerEventType());
        class TThrowing : public QObject {
        public:
            bool event(QEvent* e) override
            {
                if (e->type() == kThrowEvent)
                    throw std::runtime_error("Broken here");
                return QObject::event(e);
            }
        } target;
        test::TDialogProbe probe;
        QCoreApplication::postEvent(&target, new QEvent(kThrowEvent));
        QTRY_VERIFY(probe.seen().shown);
        QCOMPARE(probe.seen().text, QString("Broken here."));
        QCOMPARE(probe.seen().caption, test::App().title());
    }
};

int main(int argc, char** argv)
{
    return test::RunWindowTests<TestFormDuct>(argc, argv);
}

#include "form_duct_test.moc"
