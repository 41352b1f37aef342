#include "ui/window_controls.h"

#include "ui/accessibility.h"
#include "ui/controls.h"
#include "ui/dialog_window.h"

#include <QCheckBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>

#include <map>
#include <vector>

namespace ui {

namespace {

using duct::design::TControl;
using duct::design::TControlKind;

// Names a control and sets its place, as the description has them.
template <class W>
W* Place(W* control, const TControl& design, const TScreenScale& scale)
{
    control->setObjectName(Text(design.name));
    control->setGeometry(scale(design.place));
    return control;
}

// Widens each label, check box and radio button below `window` whose
// caption would otherwise be clipped in the font this machine has.
void FitCaptions(QWidget& window)
{
    for (QWidget* w : window.findChildren<QWidget*>()) {
        const bool caption = qobject_cast<QLabel*>(w) || qobject_cast<QCheckBox*>(w) || qobject_cast<QRadioButton*>(w);
        if (caption && w->sizeHint().width() > w->width())
            w->resize(w->sizeHint().width(), w->height());
    }
}

}  // namespace

TWindowControls::TWindowControls(QWidget& window, const duct::design::TWindowDesign& design)
    : window_(window), scale_(PrimaryScreenScale())
{
    window.setObjectName(Text(design.name));
    window.setWindowTitle(Text(design.caption));
    MakeDialogStyle(&window, QSize(design.clientWidth, design.clientHeight), scale_);

    controls_.insert(window.objectName(), &window);
    std::map<QWidget*, std::vector<QRadioButton*>> radiosByParent;
    for (const TControl& control : design.controls) {
        QWidget* made = Make(control);
        controls_.insert(made->objectName(), made);
        if (auto* radio = qobject_cast<QRadioButton*>(made))
            radiosByParent[radio->parentWidget()].push_back(radio);
    }
    for (const TControl& control : design.controls) {
        if (!control.namedBy.empty())  // by the caption of the choice that stands for it
            NameField(Get<QWidget>(control.name), Get<QAbstractButton>(control.namedBy)->text());
    }
    for (const auto& [parent, radios] : radiosByParent)
        KeepCheckedRadioAsTabStop(radios);

    // The Tab order, as the description has it.
    QWidget* previous = nullptr;
    for (const TControl* stop : duct::design::TabOrder(design)) {
        QWidget* control = Get<QWidget>(stop->name);
        if (previous)
            QWidget::setTabOrder(previous, control);
        previous = control;
    }
    FitCaptions(window);
}

QWidget* TWindowControls::Make(const TControl& control)
{
    QWidget* parent = Get<QWidget>(control.parent);
    const QString caption = Text(control.caption);
    switch (control.kind) {
    case TControlKind::Group: {
        auto* box = Place(new QGroupBox(caption, parent), control, scale_);
        // Named by its own title: Qt would name a group inside a group by the outer title.
        box->setAccessibleName(box->title());
        return box;
    }
    case TControlKind::Panel: {
        auto* panel = Place(new QFrame(parent), control, scale_);
        panel->setFrameStyle(QFrame::Box | QFrame::Sunken);  // lowered outside, raised inside
        return panel;
    }
    case TControlKind::Radio: {
        auto* radio = Place(new QRadioButton(caption, parent), control, scale_);
        radio->setChecked(control.checked);
        return radio;
    }
    case TControlKind::Check: {
        auto* check = Place(new QCheckBox(caption, parent), control, scale_);
        check->setChecked(control.checked);
        return check;
    }
    case TControlKind::Combo: {
        auto* combo = Place(new TComboBox(parent), control, scale_);
        combo->setInsertPolicy(QComboBox::NoInsert);  // Enter must not add what was typed to the list
        combo->setCompleter(nullptr);                 // nor complete "1" to "100" behind the user's back
        for (const std::string_view item : control.items)
            combo->addItem(Text(item));
        combo->setCurrentIndex(combo->findText(Text(control.text)));
        combo->setEditText(Text(control.text));
        return combo;
    }
    case TControlKind::Label: {
        auto* label = Place(new QLabel(parent), control, scale_);
        label->setTextFormat(Qt::PlainText);  // a caption is text, never markup
        // A screen reader names the field by its label.
        if (!control.buddy.empty())
            label->setBuddy(Get<QWidget>(control.buddy));
        SetLabelCaption(label, caption);
        return label;
    }
    case TControlKind::Edit: {
        auto* edit = Place(new QLineEdit(parent), control, scale_);
        MakeSingleLineEdit(edit);
        return edit;
    }
    case TControlKind::Button:
        return Place(new TPushButton(caption, parent), control, scale_);
    case TControlKind::Memo: {
        // Text to read and copy, not to change, in the help text's colour.
        auto* memo = Place(new QPlainTextEdit(parent), control, scale_);
        memo->setReadOnly(true);
        memo->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
        memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        memo->setLineWrapMode(QPlainTextEdit::WidgetWidth);
        memo->setFont(DesignFont(scale_));
        QPalette text = memo->palette();
        const duct::design::TColour colour = duct::design::kHelpTextColour;
        text.setColor(QPalette::Text, QColor(colour.red, colour.green, colour.blue));
        memo->setPalette(text);
        QStringList lines;
        for (const std::string_view line : control.lines)
            lines << Text(line);
        memo->setPlainText(lines.join(QLatin1Char('\n')));
        return memo;
    }
    }
    qFatal("%s: no rule makes %s", qPrintable(window_.objectName()), control.name.data());
}

duct::design::TEntries TWindowControls::Entries() const
{
    duct::design::TEntries entries;
    for (auto it = controls_.cbegin(); it != controls_.cend(); ++it) {
        std::string name = it.key().toStdString();
        if (const auto* choice = qobject_cast<const QAbstractButton*>(it.value()); choice && choice->isCheckable())
            entries.emplace(std::move(name), choice->isChecked());
        else if (const auto* combo = qobject_cast<const QComboBox*>(it.value()))
            entries.emplace(std::move(name), combo->currentText().toStdString());
        else if (const auto* edit = qobject_cast<const QLineEdit*>(it.value()))
            entries.emplace(std::move(name), edit->text().toStdString());
    }
    return entries;
}

}  // namespace ui
