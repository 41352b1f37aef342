#pragma once

#include "calc/calculation.h"
#include "ui/screen_scale.h"
#include "design/shown.h"

#include <QHash>
#include <QWidget>

class QCheckBox;
class QLineEdit;
class QRadioButton;
class TForm_help1;

namespace ui {
class TComboBox;
class TPushButton;
}  // namespace ui

// The calculation window: duct shape and size, flow and segment length in;
// velocity, specific and total friction out. Its controls are those of
// duct::design::MainWindow(), and it shows an outcome as
// duct::design::ShownFor says.
class TForm_Duct : public QWidget {
    Q_OBJECT

public:
    // decimalSeparator: the user locale's, for reading entries and writing
    // results; applicationTitle: the error box's caption; helpWindow: the
    // window "帮助" shows modally.
    TForm_Duct(char decimalSeparator, const QString& applicationTitle, TForm_help1& helpWindow,
               QWidget* parent = nullptr);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void Button_H_calClick();
    void Button_H_quitClick();
    void Button_H_helpClick();

    duct::TCalcRequest Request() const;
    void Show(const duct::design::TShown& shown);

    // One control of the table, in its parent, which is made before it.
    QWidget* MakeControl(const duct::design::TControl& control);
    template <class W>
    W* Control(std::string_view name) const;

    const char separator_;
    const std::string title_;
    const ui::TScreenScale scale_;
    TForm_help1& helpWindow_;
    QHash<QString, QWidget*> controls_;  // by name

    QRadioButton* RadioButton_yuan;
    ui::TComboBox* ComboBox_L;
    ui::TComboBox* ComboBox_W;
    ui::TComboBox* ComboBox_D;
    QCheckBox* CheckBox_L;
    QLineEdit* Edit_InL;
    QLineEdit* Edit_InG;
    ui::TPushButton* Button_H_cal;
    ui::TPushButton* Button_H_quit;
    ui::TPushButton* Button_H_help;
};
