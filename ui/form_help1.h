#pragma once

#include "ui/screen_scale.h"

#include <QDialog>

class QPlainTextEdit;

namespace ui {
class TPushButton;
}  // namespace ui

// The help window: how the calculation works and what to enter, read-only.
class TForm_help1 : public QDialog {
    Q_OBJECT

public:
    explicit TForm_help1(QWidget* parent = nullptr);

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void Button1Click();

    const ui::TScreenScale scale_;
    QPlainTextEdit* memo1;
    ui::TPushButton* Button1;
};
