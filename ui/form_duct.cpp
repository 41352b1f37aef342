/*
 * Runs the duct calculation window, whose controls are built from the main-window design and whose
 * three buttons are wired in the constructor. A calculate click reads the current entries into a
 * request and runs the calculation with the locale separator. It then turns the outcome into a
 * shown value, either control texts or a message, which Show dispatches. Help opens the shared
 * help window modally, and every showing is centred on screen.
 */
#include "ui/form_duct.h"

#include "ui/accessibility.h"
#include "ui/dialog_window.h"
#include "ui/form_help1.h"
#include "ui/icons.h"
#include "ui/stop_message.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

TForm_Duct::TForm_Duct(char decimalSeparator, const QString& applicationTitle, TForm_help1& helpWindow,
                       QWidget* parent)
    : QWidget(parent),
      separator_(decimalSeparator),
      title_(applicationTitle.toStdString()),
      helpWindow_(helpWindow),
      controls_(*this, duct::design::MainWindow())
{
    setWindowIcon(ui::DuctWindowIcon());
    connect(controls_.Get<QPushButton>("Button_H_cal"), &QPushButton::clicked, this, &TForm_Duct::Button_H_calClick);
    connect(controls_.Get<QPushButton>("Button_H_quit"), &QPushButton::clicked, this, &TForm_Duct::Button_H_quitClick);
    connect(controls_.Get<QPushButton>("Button_H_help"), &QPushButton::clicked, this, &TForm_Duct::Button_H_helpClick);
}

void TForm_Duct::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Centred after the base handler has run, using the event's details.
    ui::CentreOnScreen(this, *event);
}

void TForm_Duct::Show(const duct::design::TShown& shown)
{
    struct {
        TForm_Duct& form;

        void operator()(const duct::design::TShownTexts& shown) const
        {
            for (const duct::design::TControlText& change : shown.texts) {
                const QString text = QString::fromStdString(change.text);
                // A named control is tried as a label first; any other name is taken to be a line
                // edit.
                if (auto* label = form.controls_.Find<QLabel>(change.control)) {
                    ui::SetLabelCaption(label, text);
                } else {
                    auto* edit = form.controls_.Get<QLineEdit>(change.control);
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
    // std::visit calls the operator overload matching the alternative the outcome holds.
    std::visit(show, shown);
}

void TForm_Duct::Button_H_calClick()
{
    const duct::TCalcRequest request = duct::design::RequestFrom(controls_.Entries());
    // The title is passed so that an error message can carry it as its caption.
    Show(duct::design::ShownFor(duct::RunCalculation(request, separator_), title_));
}

void TForm_Duct::Button_H_quitClick()
{
    close();
}

void TForm_Duct::Button_H_helpClick()
{
    ui::ExecDialogOf(&helpWindow_, this);  // modal; its result means nothing here
}
