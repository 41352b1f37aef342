#include "ui/form_duct.h"

#include "ui/accessibility.h"
#include "ui/controls.h"
#include "ui/dialog_window.h"
#include "ui/form_help1.h"
#include "ui/icons.h"
#include "ui/stop_message.h"

#include <QCheckBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

#include <vector>

using duct::design::TControl;
using duct::design::TControlKind;
using ui::Text;

TForm_Duct::TForm_Duct(char decimalSeparator, const QString& applicationTitle, TForm_help1& helpWindow,
                       QWidget* parent)
    : QWidget(parent),
      separator_(decimalSeparator),
      title_(applicationTitle.toStdString()),
      scale_(ui::PrimaryScreenScale()),
      helpWindow_(helpWindow)
{
    const duct::design::TWindowDesign& design = duct::design::MainWindow();
    setObjectName(Text(design.name));
    setWindowTitle(Text(design.caption));
    setWindowIcon(ui::DuctWindowIcon());
    ui::MakeDialogStyle(this, QSize(design.clientWidth, design.clientHeight), scale_);

    controls_.insert(objectName(), this);
    std::vector<QRadioButton*> radios;
    for (const TControl& control : design.controls) {
        QWidget* made = MakeControl(control);
        controls_.insert(made->objectName(), made);
        if (auto* radio = qobject_cast<QRadioButton*>(made))
            radios.push_back(radio);
    }
    for (const TControl& control : design.controls) {
        if (!control.namedBy.empty())  // by the caption of the choice that stands for it
            ui::NameField(Control<QWidget>(control.name), Control<QAbstractButton>(control.namedBy)->text());
    }
    ui::KeepCheckedRadioAsTabStop(radios.at(0), radios.at(1));
    ui::ApplyTabOrder(this, design);
    ui::FitCaptions(this);

    RadioButton_yuan = Control<QRadioButton>("RadioButton_yuan");
    ComboBox_L = Control<ui::TComboBox>("ComboBox_L");
    ComboBox_W = Control<ui::TComboBox>("ComboBox_W");
    ComboBox_D = Control<ui::TComboBox>("ComboBox_D");
    CheckBox_L = Control<QCheckBox>("CheckBox_L");
    Edit_InL = Control<QLineEdit>("Edit_InL");
    Edit_InG = Control<QLineEdit>("Edit_InG");
    Button_H_cal = Control<ui::TPushButton>("Button_H_cal");
    Button_H_quit = Control<ui::TPushButton>("Button_H_quit");
    Button_H_help = Control<ui::TPushButton>("Button_H_help");

    connect(Button_H_cal, &QPushButton::clicked, this, &TForm_Duct::Button_H_calClick);
    connect(Button_H_quit, &QPushButton::clicked, this, &TForm_Duct::Button_H_quitClick);
    connect(Button_H_help, &QPushButton::clicked, this, &TForm_Duct::Button_H_helpClick);
}

template <class W>
W* TForm_Duct::Control(std::string_view name) const
{
    return qobject_cast<W*>(controls_.value(Text(name)));
}

void TForm_Duct::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    ui::CentreOnScreen(this, *event);
}

QWidget* TForm_Duct::MakeControl(const TControl& control)
{
    QWidget* parent = controls_.value(Text(control.parent));
    const QString caption = Text(control.caption);
    switch (control.kind) {
    case TControlKind::Group: {
        auto* box = ui::Place(new QGroupBox(caption, parent), control, scale_);
        // Named by its own title: Qt would name a group inside a group by the outer title.
        box->setAccessibleName(box->title());
        return box;
    }
    case TControlKind::Panel: {
        auto* panel = ui::Place(new QFrame(parent), control, scale_);
        panel->setFrameStyle(QFrame::Box | QFrame::Sunken);  // lowered outside, raised inside
        return panel;
    }
    case TControlKind::Radio: {
        auto* radio = ui::Place(new QRadioButton(caption, parent), control, scale_);
        radio->setChecked(control.checked);
        return radio;
    }
    case TControlKind::Check: {
        auto* check = ui::Place(new QCheckBox(caption, parent), control, scale_);
        check->setChecked(control.checked);
        return check;
    }
    case TControlKind::Combo: {
        auto* combo = ui::Place(new ui::TComboBox(parent), control, scale_);
        combo->setInsertPolicy(QComboBox::NoInsert);  // Enter must not add what was typed to the list
        combo->setCompleter(nullptr);                 // nor complete "1" to "100" behind the user's back
        for (const std::string_view item : control.items)
            combo->addItem(Text(item));
        combo->setCurrentIndex(combo->findText(Text(control.text)));
        combo->setEditText(Text(control.text));
        return combo;
    }
    case TControlKind::Label: {
        auto* label = ui::Place(new QLabel(parent), control, scale_);
        label->setTextFormat(Qt::PlainText);  // a caption is text, never markup
        // A screen reader names the field by its label.
        label->setBuddy(Control<QWidget>(control.buddy));
        ui::SetLabelCaption(label, caption);
        return label;
    }
    case TControlKind::Edit: {
        auto* edit = ui::Place(new QLineEdit(parent), control, scale_);
        ui::MakeSingleLineEdit(edit);
        return edit;
    }
    case TControlKind::Button:
        return ui::Place(new ui::TPushButton(caption, parent), control, scale_);
    case TControlKind::Memo:
        break;
    }
    qFatal("the main window has no %s", control.name.data());
}

duct::TCalcRequest TForm_Duct::Request() const
{
    duct::TCalcRequest r;
    r.shape = RadioButton_yuan->isChecked() ? duct::TDuctShape::Round : duct::TDuctShape::Rectangular;
    r.diameterText = ComboBox_D->currentText().toStdString();
    r.sideLengthText = ComboBox_L->currentText().toStdString();
    r.sideWidthText = ComboBox_W->currentText().toStdString();
    r.flowText = Edit_InG->text().toStdString();
    r.segmentOn = CheckBox_L->isChecked();
    r.segmentText = Edit_InL->text().toStdString();
    return r;
}

void TForm_Duct::Show(const duct::design::TShown& shown)
{
    struct {
        TForm_Duct& form;

        void operator()(const duct::design::TShownTexts& shown) const
        {
            for (const duct::design::TControlText& change : shown.texts) {
                const QString text = QString::fromStdString(change.text);
                if (auto* label = form.Control<QLabel>(change.control)) {
                    ui::SetLabelCaption(label, text);
                } else {
                    QLineEdit* edit = form.Control<QLineEdit>(change.control);
                    edit->setText(text);
                    edit->setCursorPosition(0);  // shown from the left
                }
            }
        }

        void operator()(const duct::design::TShownMessage& message) const
        {
            ui::ShowStopMessage(&form, QString::fromStdString(message.caption), QString::fromStdString(message.text));
        }
    } show{*this};
    std::visit(show, shown);
}

void TForm_Duct::Button_H_calClick()
{
    Show(duct::design::ShownFor(duct::RunCalculation(Request(), separator_), title_));
}

void TForm_Duct::Button_H_quitClick()
{
    close();
}

void TForm_Duct::Button_H_helpClick()
{
    ui::ExecDialogOf(&helpWindow_, this);  // modal; its result means nothing here
}
