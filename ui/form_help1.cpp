#include "ui/form_help1.h"

#include "ui/accessibility.h"
#include "ui/controls.h"
#include "ui/dialog_window.h"

#include <QKeyEvent>
#include <QPlainTextEdit>

using ui::Text;

TForm_help1::TForm_help1(QWidget* parent) : QDialog(parent), scale_(ui::PrimaryScreenScale())
{
    using duct::design::FindControl;
    const duct::design::TWindowDesign& design = duct::design::HelpWindow();
    setObjectName(Text(design.name));
    setWindowTitle(Text(design.caption));
    ui::MakeDialogStyle(this, QSize(design.clientWidth, design.clientHeight), scale_);

    memo1 = ui::Place(new QPlainTextEdit(this), *FindControl(design, "memo1"), scale_);
    memo1->setReadOnly(true);
    memo1->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    memo1->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    memo1->setFont(ui::DesignFont(scale_));
    QPalette text = memo1->palette();
    const duct::design::TColour colour = duct::design::kHelpTextColour;
    text.setColor(QPalette::Text, QColor(colour.red, colour.green, colour.blue));
    memo1->setPalette(text);
    QStringList lines;
    for (const std::string_view line : duct::design::HelpLines())
        lines << Text(line);
    memo1->setPlainText(lines.join(QLatin1Char('\n')));
    ui::NameField(memo1, lines.at(duct::design::kHelpTitleLine).trimmed());

    const duct::design::TControl& button = *FindControl(design, "Button1");
    Button1 = ui::Place(new ui::TPushButton(Text(button.caption), this), button, scale_);
    ui::ApplyTabOrder(this, design);

    connect(Button1, &QPushButton::clicked, this, &TForm_help1::Button1Click);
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
