#include "form_duct.h"

#include "accessibility.h"
#include "controls.h"
#include "dialog_window.h"
#include "form_help1.h"
#include "icons.h"
#include "stop_message.h"

#include <QCheckBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

namespace {

const QSize kClientSize(760, 343);  // design pixels
const char* const kCaption = "通风管道阻力计算";
const char* const kLabel9Caption = "方管边宽(mm)";

const QStringList kRoundDiameters{"100", "120", "140", "160", "180", "200", "220", "250", "280",
                                  "320", "360", "400", "450", "500", "560", "630", "700", "800",
                                  "900", "1000", "1120", "1250", "1400", "1600", "1800", "2000"};
const QStringList kRectangleSides{"120", "160", "200", "250", "320", "400", "500",
                                  "630", "800", "1000", "1250", "1600", "2000"};

QString Text(const char* utf8) { return QString::fromUtf8(utf8); }

}  // namespace

TForm_Duct::TForm_Duct(char decimalSeparator, TForm_help1& helpWindow, QWidget* parent)
    : QWidget(parent), separator_(decimalSeparator), scale_(ui::ScreenDesignScale()), helpWindow_(helpWindow)
{
    using ui::Place;
    setObjectName(QStringLiteral("Form_Duct"));
    setWindowTitle(Text(kCaption));
    setWindowIcon(ui::DuctWindowIcon());
    ui::MakeDialogStyle(this, kClientSize, scale_);

    GroupBox1 = MakeGroupBox(this, "GroupBox1", {8, 8, 745, 329}, kCaption, 0);
    GroupBox3 = MakeGroupBox(GroupBox1, "GroupBox3", {8, 24, 345, 240}, "数据输入", 0);

    Panel1 = Place(new QFrame(GroupBox3), "Panel1", scale_, {8, 20, 329, 117}, 0);
    Panel1->setFrameStyle(QFrame::Box | QFrame::Sunken);  // lowered outside, raised inside
    RadioButton_yuan = Place(new QRadioButton(Text("圆形管  直径(mm)"), Panel1), "RadioButton_yuan", scale_,
                             {16, 13, 169, 17}, 0);
    RadioButton_fang = Place(new QRadioButton(Text("矩形管  "), Panel1), "RadioButton_fang", scale_,
                             {16, 44, 81, 17}, 1);
    RadioButton_fang->setChecked(true);
    ui::KeepCheckedRadioAsTabStop(RadioButton_yuan, RadioButton_fang);
    ComboBox_L = MakeComboBox(Panel1, "ComboBox_L", {192, 42, 129, 26}, kRectangleSides, "200", 2);
    ComboBox_W = MakeComboBox(Panel1, "ComboBox_W", {192, 76, 129, 26}, kRectangleSides, "200", 3);
    ComboBox_D = MakeComboBox(Panel1, "ComboBox_D", {192, 9, 129, 26}, kRoundDiameters, "500", 4);
    ui::NameField(ComboBox_D, RadioButton_yuan->text());  // the radio button is its label
    Label4 = MakeLabel(Panel1, "Label4", {105, 44, 72, 18}, "长度(mm)", ComboBox_L);
    Label7 = MakeLabel(Panel1, "Label7", {105, 77, 72, 18}, "宽度(mm)", ComboBox_W);

    // 120 wide, up to its field; 121 would run a pixel into it.
    CheckBox_L = Place(new QCheckBox(Text("管段长度(m)"), GroupBox3), "CheckBox_L", scale_, {24, 187, 120, 17}, 1);
    Edit_InL = MakeEdit(GroupBox3, "Edit_InL", {144, 184, 185, 26}, 2);
    ui::NameField(Edit_InL, CheckBox_L->text());
    Edit_InG = MakeEdit(GroupBox3, "Edit_InG", {144, 150, 185, 26}, 3);
    Label8 = MakeLabel(GroupBox3, "Label8", {45, 153, 90, 18}, "风量(m3/h)", Edit_InG);

    GroupBox4 = MakeGroupBox(GroupBox1, "GroupBox4", {368, 24, 369, 297}, "计算结果", 1);
    Edit_V = MakeEdit(GroupBox4, "Edit_V", {152, 14, 209, 26}, 6);
    Edit_G = MakeEdit(GroupBox4, "Edit_G", {152, 43, 209, 26}, 1);
    Edit_D = MakeEdit(GroupBox4, "Edit_D", {152, 73, 209, 26}, 5);
    Edit_L = MakeEdit(GroupBox4, "Edit_L", {152, 103, 209, 26}, 7);
    Edit_W = MakeEdit(GroupBox4, "Edit_W", {152, 133, 209, 26}, 8);
    Edit_Z1 = MakeEdit(GroupBox4, "Edit_Z1", {152, 162, 209, 26}, 0);
    Edit_Z2 = MakeEdit(GroupBox4, "Edit_Z2", {152, 192, 209, 26}, 3);
    Edit_ZZ1 = MakeEdit(GroupBox4, "Edit_ZZ1", {152, 222, 209, 26}, 2);
    Edit_ZZ2 = MakeEdit(GroupBox4, "Edit_ZZ2", {152, 252, 209, 26}, 4);
    Label2 = MakeLabel(GroupBox4, "Label2", {16, 25, 81, 18}, "流速(m/s)", Edit_V);
    Label3 = MakeLabel(GroupBox4, "Label3", {16, 54, 90, 18}, "风量(m3/h)", Edit_G);
    Label1 = MakeLabel(GroupBox4, "Label1", {16, 84, 108, 18}, "圆管管径(mm)", Edit_D);
    Label12 = MakeLabel(GroupBox4, "Label12", {16, 114, 108, 18}, "方管边长(mm)", Edit_L);
    Label9 = MakeLabel(GroupBox4, "Label9", {16, 144, 108, 18}, kLabel9Caption, Edit_W);
    Label5 = MakeLabel(GroupBox4, "Label5", {16, 173, 108, 18}, "比摩阻(Pa/m)", Edit_Z1);
    Label10 = MakeLabel(GroupBox4, "Label10", {16, 203, 135, 18}, "比摩阻(mmH2O/m)", Edit_Z2);
    Label6 = MakeLabel(GroupBox4, "Label6", {16, 233, 90, 18}, "总阻力(Pa)", Edit_ZZ1);
    Label11 = MakeLabel(GroupBox4, "Label11", {16, 263, 117, 18}, "总阻力(mmH2O)", Edit_ZZ2);

    Button_H_cal = MakeButton("Button_H_cal", {96, 288, 80, 25}, "计算", 2);
    Button_H_quit = MakeButton("Button_H_quit", {184, 288, 80, 25}, "退出", 3);
    Button_H_help = MakeButton("Button_H_help", {272, 288, 80, 25}, "帮助", 4);
    ui::ApplyTabOrder(this);
    ui::FitCaptions(this);

    using duct::TResultField;
    resultEdits_[TResultField::Velocity] = Edit_V;
    resultEdits_[TResultField::Flow] = Edit_G;
    resultEdits_[TResultField::SpecificPa] = Edit_Z1;
    resultEdits_[TResultField::SpecificMmWater] = Edit_Z2;
    resultEdits_[TResultField::TotalPa] = Edit_ZZ1;
    resultEdits_[TResultField::TotalMmWater] = Edit_ZZ2;
    resultEdits_[TResultField::Diameter] = Edit_D;
    resultEdits_[TResultField::SideLength] = Edit_L;
    resultEdits_[TResultField::SideWidth] = Edit_W;

    connect(Button_H_cal, &QPushButton::clicked, this, &TForm_Duct::Button_H_calClick);
    connect(Button_H_quit, &QPushButton::clicked, this, &TForm_Duct::Button_H_quitClick);
    connect(Button_H_help, &QPushButton::clicked, this, &TForm_Duct::Button_H_helpClick);
}

void TForm_Duct::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    ui::CentreOnScreen(this, *event);
}

QGroupBox* TForm_Duct::MakeGroupBox(QWidget* parent, const char* name, const QRect& design, const char* caption,
                                    int tabIndex)
{
    auto* box = ui::Place(new QGroupBox(Text(caption), parent), name, scale_, design, tabIndex);
    // Named by its own title: Qt would name a group inside a group by the outer title.
    box->setAccessibleName(box->title());
    return box;
}

QLineEdit* TForm_Duct::MakeEdit(QWidget* parent, const char* name, const QRect& design, int tabIndex)
{
    auto* edit = ui::Place(new QLineEdit(parent), name, scale_, design, tabIndex);
    ui::MakeSingleLineEdit(edit);
    return edit;
}

QLabel* TForm_Duct::MakeLabel(QWidget* parent, const char* name, const QRect& design, const char* caption,
                              QWidget* buddy)
{
    auto* label = ui::Place(new QLabel(parent), name, scale_, design);
    label->setTextFormat(Qt::PlainText);  // a caption is text, never markup
    // A screen reader names the field by its label.
    label->setBuddy(buddy);
    ui::SetLabelCaption(label, Text(caption));
    return label;
}

ui::TComboBox* TForm_Duct::MakeComboBox(QWidget* parent, const char* name, const QRect& design,
                                       const QStringList& items, const QString& text, int tabIndex)
{
    auto* combo = ui::Place(new ui::TComboBox(parent), name, scale_, design, tabIndex);
    combo->setInsertPolicy(QComboBox::NoInsert);  // Enter must not add what was typed to the list
    combo->setCompleter(nullptr);                 // nor complete "1" to "100" behind the user's back
    combo->addItems(items);
    combo->setCurrentIndex(items.indexOf(text));
    combo->setEditText(text);
    return combo;
}

ui::TPushButton* TForm_Duct::MakeButton(const char* name, const QRect& design, const char* caption, int tabIndex)
{
    return ui::Place(new ui::TPushButton(Text(caption), GroupBox1), name, scale_, design, tabIndex);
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

void TForm_Duct::ApplyOutcome(const duct::TCalcOutcome& outcome)
{
    struct {
        TForm_Duct& form;

        void operator()(const duct::TResultTexts& texts) const
        {
            for (const duct::TResultField field : duct::kResultFields) {
                QLineEdit* edit = form.resultEdits_[field];
                edit->setText(QString::fromStdString(texts[field]));
                edit->setCursorPosition(0);  // shown from the left
            }
            ui::SetLabelCaption(form.Label9, Text(kLabel9Caption));  // a good result clears an earlier "出界"
        }

        void operator()(const duct::TStop& stop) const
        {
            const QString message = QString::fromStdString(stop.message);
            if (stop.kind == duct::TStopKind::NoConvergence)
                ui::SetLabelCaption(form.Label9, message);
            else
                ui::ShowErrorKindMessage(&form, message);
        }

        void operator()(const duct::TCalcError& error) const
        {
            emit form.errorRaised(&form, QString::fromStdString(error.message));
        }
    } apply{*this};
    std::visit(apply, outcome);
}

void TForm_Duct::Button_H_calClick()
{
    ApplyOutcome(duct::RunCalculation(Request(), separator_));
}

void TForm_Duct::Button_H_quitClick()
{
    close();
}

void TForm_Duct::Button_H_helpClick()
{
    ui::ExecDialogOf(&helpWindow_, this);  // modal; its result means nothing here
}
