#pragma once

#include "calculation.h"
#include "design.h"

#include <QWidget>

class QCheckBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class TForm_help1;

namespace ui {
class TComboBox;
class TPushButton;
}  // namespace ui

// The calculation window: duct shape and size, flow and segment length in;
// velocity, specific and total friction out.
class TForm_Duct : public QWidget {
    Q_OBJECT

public:
    // decimalSeparator: the user locale's, for reading entries and writing
    // results; helpWindow: the window "帮助" shows modally.
    TForm_Duct(char decimalSeparator, TForm_help1& helpWindow, QWidget* parent = nullptr);

protected:
    void showEvent(QShowEvent* event) override;

signals:
    // A calculation failed with a conversion error or an arithmetic fault,
    // for the application's error box over `window`, this one.
    void errorRaised(QWidget* window, const QString& message);

private:
    void Button_H_calClick();
    void Button_H_quitClick();
    void Button_H_helpClick();

    duct::TCalcRequest Request() const;
    void ApplyOutcome(const duct::TCalcOutcome& outcome);

    QGroupBox* MakeGroupBox(QWidget* parent, const char* name, const QRect& design, const char* caption,
                            int tabIndex);
    QLineEdit* MakeEdit(QWidget* parent, const char* name, const QRect& design, int tabIndex);
    // A label naming `buddy`, the field it stands beside.
    QLabel* MakeLabel(QWidget* parent, const char* name, const QRect& design, const char* caption,
                      QWidget* buddy);
    ui::TComboBox* MakeComboBox(QWidget* parent, const char* name, const QRect& design, const QStringList& items,
                               const QString& text, int tabIndex);
    ui::TPushButton* MakeButton(const char* name, const QRect& design, const char* caption, int tabIndex);

    const char separator_;
    const ui::TDesignScale scale_;
    TForm_help1& helpWindow_;

    QGroupBox* GroupBox1;
    QGroupBox* GroupBox3;
    QFrame* Panel1;
    QRadioButton* RadioButton_yuan;
    QRadioButton* RadioButton_fang;
    ui::TComboBox* ComboBox_L;
    ui::TComboBox* ComboBox_W;
    ui::TComboBox* ComboBox_D;
    QLabel* Label4;
    QLabel* Label7;
    QCheckBox* CheckBox_L;
    QLineEdit* Edit_InL;
    QLineEdit* Edit_InG;
    QLabel* Label8;
    QGroupBox* GroupBox4;
    QLineEdit* Edit_V;
    QLineEdit* Edit_G;
    QLineEdit* Edit_D;
    QLineEdit* Edit_L;
    QLineEdit* Edit_W;
    QLineEdit* Edit_Z1;
    QLineEdit* Edit_Z2;
    QLineEdit* Edit_ZZ1;
    QLineEdit* Edit_ZZ2;
    QLabel* Label2;
    QLabel* Label3;
    QLabel* Label1;
    QLabel* Label12;
    QLabel* Label9;
    QLabel* Label5;
    QLabel* Label10;
    QLabel* Label6;
    QLabel* Label11;
    ui::TPushButton* Button_H_cal;
    ui::TPushButton* Button_H_quit;
    ui::TPushButton* Button_H_help;

    // The edit that shows each result field.
    duct::TByResultField<QLineEdit*> resultEdits_;
};
