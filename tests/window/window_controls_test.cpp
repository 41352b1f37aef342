// Every window of the description (duct::design::Windows()) made by the
// one rule the desktop makes its windows by (ui::TWindowControls), a window
// added to the description included: the window's name, caption and fixed
// size, its frame without minimise and maximise buttons, its font; each
// control of its kind, in its parent and place (a caption that this
// machine's font makes wider is widened, never narrowed), with its caption,
// a label's buddy and a combo box's list; its entries as the rule reads
// them (choices checked, combo boxes' and edits' texts, as designed); the
// Tab order as the description has it.

#include "tests/window/window_fixture.h"
#include "ui/window_controls.h"

#include <QComboBox>
#include <QLabel>
#include <QTest>

#include <memory>

using duct::design::TControl;
using duct::design::TControlKind;
using duct::design::TWindowDesign;
using ui::Text;

Q_DECLARE_METATYPE(const TWindowDesign*)

class TestWindowControls : public QObject {
    Q_OBJECT

private slots:
    void everyWindow_data()
    {
        QTest::addColumn<const TWindowDesign*>("design");
        for (const TWindowDesign* design : duct::design::Windows())
            QTest::newRow(design->name.data()) << design;
    }

    void everyWindow()
    {
        QFETCH(const TWindowDesign*, design);
        QWidget window;
        const ui::TWindowControls controls(window, *design);
        const ui::TScreenScale& scale = controls.scale();
        QCOMPARE(window.objectName(), Text(design->name));
        QCOMPARE(window.windowTitle(), Text(design->caption));
        QCOMPARE(window.size(), QSize(scale(design->clientWidth), scale(design->clientHeight)));
        QCOMPARE(window.minimumSize(), window.maximumSize());
        QVERIFY(!(window.windowFlags() & Qt::WindowMinimizeButtonHint));
        QVERIFY(!(window.windowFlags() & Qt::WindowMaximizeButtonHint));
        QVERIFY(window.windowFlags() & Qt::WindowCloseButtonHint);
        QCOMPARE(window.font().pixelSize(), scale(duct::design::kDesignFontPixels));

        duct::design::TEntries entries;
        for (const TControl& control : design->controls) {
            const QString name = Text(control.name);
            QWidget* w = controls.Find<QWidget>(control.name);
            QVERIFY2(w && test::IsOfKind(w, control.kind), qPrintable(name));
            QCOMPARE(w->parentWidget()->objectName(), Text(control.parent));
            const QRect designed = scale(control.place);
            const bool fitted = control.kind == TControlKind::Label || control.kind == TControlKind::Radio ||
                                control.kind == TControlKind::Check;
            QCOMPARE(w->geometry().topLeft(), designed.topLeft());
            QCOMPARE(w->height(), designed.height());
            QVERIFY2(fitted ? w->width() >= designed.width() : w->width() == designed.width(), qPrintable(name));
            QCOMPARE(test::CaptionOf(w), Text(control.caption));
            if (const auto* label = qobject_cast<const QLabel*>(w))
                QCOMPARE(label->buddy() ? label->buddy()->objectName() : QString(), Text(control.buddy));
            if (const auto* combo = qobject_cast<const QComboBox*>(w)) {
                QStringList items;
                for (int i = 0; i < combo->count(); ++i)
                    items << combo->itemText(i);
                QStringList designedItems;
                for (const std::string_view item : control.items)
                    designedItems << Text(item);
                QCOMPARE(items, designedItems);
            }
            if (control.kind == TControlKind::Radio || control.kind == TControlKind::Check)
                entries.emplace(std::string(control.name), control.checked);
            else if (control.kind == TControlKind::Combo)
                entries.emplace(std::string(control.name), std::string(control.text));
            else if (control.kind == TControlKind::Edit)
                entries.emplace(std::string(control.name), std::string());
        }
        QVERIFY(controls.Entries() == entries);

        // Each stop comes next in the focus chain after the one before it,
        // apart from what a stop holds (a combo box's edit, a text area's
        // scroll bars) and what takes no focus (labels, groups).
        const std::vector<const TControl*> stops = duct::design::TabOrder(*design);
        for (std::size_t i = 1; i < stops.size(); ++i) {
            const QWidget* previous = controls.Get<QWidget>(stops[i - 1]->name);
            QWidget* next = previous->nextInFocusChain();
            while (previous->isAncestorOf(next) || next->focusPolicy() == Qt::NoFocus)
                next = next->nextInFocusChain();
            QCOMPARE(next->objectName(), Text(stops[i]->name));
        }
    }
};

int main(int argc, char** argv)
{
    return test::RunWindowTests<TestWindowControls>(argc, argv);
}

#include "window_controls_test.moc"
