#pragma once

// The window tests' fixture: the two windows as the program makes them, the
// result fields' edits, entries typed as a request has them, the rule for a
// clipped caption, and the entry point, which makes the application object
// the program itself uses and runs each Qt Test class in turn.

#include "calc/calculation.h"
#include "design/shown.h"
#include "design/window_design.h"
#include "testing/examples/worked_examples.h"
#include "ui/application.h"
#include "ui/form_duct.h"
#include "ui/form_help1.h"
#include "ui/screen_scale.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QList>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStringList>
#include <QTest>

#include <string>
#include <variant>

namespace test {

inline TApplication& App() { return *qobject_cast<TApplication*>(qApp); }

// The help window, then the main window that shows it, with the
// application's title for its error box: as main() makes them.
struct TWindows {
    explicit TWindows(char decimalSeparator) : main(decimalSeparator, App().title(), help) {}

    TForm_help1 help;
    TForm_Duct main;
};

// The result edits' names in writing order, as the description has them.
inline QStringList ResultEditNames()
{
    QStringList names;
    for (const duct::TResultField field : duct::kResultFields)
        names << ui::Text(duct::design::ResultControl(field));
    return names;
}

// The class a window makes for each kind of control.
inline bool IsOfKind(const QWidget* w, duct::design::TControlKind kind)
{
    using duct::design::TControlKind;
    switch (kind) {
    case TControlKind::Group: return qobject_cast<const QGroupBox*>(w);
    case TControlKind::Panel: return qobject_cast<const QFrame*>(w) && !qobject_cast<const QGroupBox*>(w);
    case TControlKind::Radio: return qobject_cast<const QRadioButton*>(w);
    case TControlKind::Check: return qobject_cast<const QCheckBox*>(w);
    case TControlKind::Combo: return qobject_cast<const QComboBox*>(w);
    case TControlKind::Label: return qobject_cast<const QLabel*>(w);
    case TControlKind::Edit: return qobject_cast<const QLineEdit*>(w);
    case TControlKind::Button: return qobject_cast<const QPushButton*>(w);
    case TControlKind::Memo: return qobject_cast<const QPlainTextEdit*>(w);
    }
    return false;
}

// What a control shows as its caption.
inline QString CaptionOf(const QWidget* w)
{
    if (const auto* box = qobject_cast<const QGroupBox*>(w))
        return box->title();
    if (const auto* label = qobject_cast<const QLabel*>(w))
        return label->text();
    if (const auto* button = qobject_cast<const QAbstractButton*>(w))
        return button->text();
    return {};
}

// The result fields' texts of an outcome with results, in writing order;
// none for a stop or an error.
inline QStringList ResultTexts(const duct::TCalcOutcome& outcome)
{
    QStringList texts;
    if (const auto* results = std::get_if<duct::TResultTexts>(&outcome))
        for (const duct::TResultField field : duct::kResultFields)
            texts << QString::fromStdString((*results)[field]);
    return texts;
}

// Leaves the controls below `window` as the entries say, as a user would:
// a check box checked or not, a radio button checked or, for false, its
// partner in the same group; a combo box's or an edit's text.
inline void Enter(QWidget& window, const duct::design::TEntries& entries)
{
    for (const auto& [name, value] : entries) {
        auto* control = window.findChild<QWidget*>(QString::fromStdString(name));
        if (!control)
            qFatal("no control %s", name.c_str());
        if (const bool* on = std::get_if<bool>(&value)) {
            auto* radio = qobject_cast<QRadioButton*>(control);
            if (radio && !*on) {
                for (QRadioButton* partner : radio->parentWidget()->findChildren<QRadioButton*>(Qt::FindDirectChildrenOnly))
                    if (partner != radio)
                        partner->setChecked(true);
            } else {
                qobject_cast<QAbstractButton*>(control)->setChecked(*on);
            }
            continue;
        }
        const QString text = QString::fromStdString(std::get<std::string>(value));
        if (auto* combo = qobject_cast<QComboBox*>(control))
            combo->setEditText(text);
        else
            qobject_cast<QLineEdit*>(control)->setText(text);
    }
}

// What the controls of the description's kRequestEntries hold in
// `window`: a choice's checked state, a combo box's or an edit's text.
inline duct::design::TEntries Entries(const QWidget& window)
{
    duct::design::TEntries entries;
    for (const duct::design::TRequestEntry& entry : duct::design::kRequestEntries) {
        const QString name = ui::Text(entry.control);
        if (const auto* choice = window.findChild<const QAbstractButton*>(name))
            entries.emplace(std::string(entry.control), choice->isChecked());
        else if (const auto* combo = window.findChild<const QComboBox*>(name))
            entries.emplace(std::string(entry.control), combo->currentText().toStdString());
        else if (const auto* edit = window.findChild<const QLineEdit*>(name))
            entries.emplace(std::string(entry.control), edit->text().toStdString());
        else
            qFatal("no entry %s", qPrintable(name));
    }
    return entries;
}

// Entries in words, for failure messages: "CheckBox_L 0, ComboBox_D '500', ...".
inline QString Describe(const duct::design::TEntries& entries)
{
    QStringList parts;
    for (const auto& [name, value] : entries) {
        const bool* on = std::get_if<bool>(&value);
        parts << QString::fromStdString(name) + ' ' +
                     (on ? QString::number(*on) : "'" + QString::fromStdString(std::get<std::string>(value)) + "'");
    }
    return parts.join(", ");
}

// The entries that make `request`, entered.
inline void Enter(QWidget& window, const duct::TCalcRequest& request)
{
    Enter(window, duct::examples::EntriesFor(request));
}

// The labels, check boxes, radio buttons and push buttons below `window`
// whose caption does not fit them: a label's text is wider than the label;
// a check box or radio button paints more than its width; a push button's
// text comes nearer than 4 pixels to either side (its size hint has a
// style minimum, so it is no guide).
inline QList<QWidget*> ClippedCaptions(const QWidget* window)
{
    constexpr int kPushButtonMargins = 8;  // pixels, both sides together
    QList<QWidget*> clipped;
    for (QLabel* label : window->findChildren<QLabel*>())
        if (label->fontMetrics().horizontalAdvance(label->text()) > label->width())
            clipped << label;
    for (QAbstractButton* button : window->findChildren<QAbstractButton*>()) {
        const int needed = qobject_cast<const QPushButton*>(button)
                               ? button->fontMetrics().horizontalAdvance(button->text()) + kPushButtonMargins
                               : button->sizeHint().width();
        if (needed > button->width())
            clipped << button;
    }
    return clipped;
}

template <class Test>
int RunTest(int argc, char** argv)
{
    Test t;
    return QTest::qExec(&t, argc, argv);
}

template <class... Tests>
int RunWindowTests(int argc, char** argv)
{
    TApplication app(argc, argv);
    int status = 0;
    ((status |= RunTest<Tests>(argc, argv)), ...);  // in order
    return status;
}

}  // namespace test
