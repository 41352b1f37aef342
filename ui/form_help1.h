#pragma once

#include "ui/window_controls.h"

#include <QDialog>

// The help window: how the calculation works and what to enter, read-only.
// Its controls are those of duct::design::HelpWindow(), made as every
// window's are (TWindowControls).
class TForm_help1 : public QDialog {
    Q_OBJECT

public:
    explicit TForm_help1(QWidget* parent = nullptr);
    // Another help in the same window: `design` has HelpWindow()'s controls
    // with another text in its memo, which a screen reader names `textName`.
    TForm_help1(const duct::design::TWindowDesign& design, const QString& textName, QWidget* parent = nullptr);

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void Button1Click();

    const ui::TWindowControls controls_;
};
