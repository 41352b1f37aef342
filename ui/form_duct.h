#pragma once

#include "design/shown.h"
#include "ui/window_controls.h"

#include <QWidget>

class TForm_help1;

// The calculation window: duct shape and size, flow and segment length in;
// velocity, specific and total friction out. Its controls are those of
// duct::design::MainWindow(), made as every window's are (TWindowControls);
// its request is what the description's kRequestEntries read from them,
// and it shows an outcome as duct::design::ShownFor says.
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

    void Show(const duct::design::TShown& shown);

    const char separator_;
    const std::string title_;
    TForm_help1& helpWindow_;
    const ui::TWindowControls controls_;
};
