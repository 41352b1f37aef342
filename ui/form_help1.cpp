#include "ui/form_help1.h"

#include "ui/accessibility.h"
#include "ui/dialog_window.h"

#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QPushButton>

// The text area is named by the help text's title.
TForm_help1::TForm_help1(QWidget* parent)
    : TForm_help1(duct::design::HelpWindow(),
                  ui::Text(duct::design::HelpLines()[duct::design::kHelpTitleLine]).trimmed(), parent)
{
}

TForm_help1::TForm_help1(const duct::design::TWindowDesign& design, const QString& textName, QWidget* parent)
    : QDialog(parent), controls_(*this, design)
{
    ui::NameField(controls_.Get<QPlainTextEdit>("memo1"), textName);
    connect(controls_.Get<QPushButton>("Button1"), &QPushButton::clicked, this, &TForm_help1::Button1Click);
}

void TForm_help1::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    ui::CentreOnScreen(this, *event);
}

void TForm_help1::keyPressEvent(QKeyEvent* event)
{
    // Only "退出" and the title bar close the window; Esc does nothing.
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void TForm_help1::Button1Click()
{
    close();
}
