#include "form_help1.h"

#include "accessibility.h"
#include "controls.h"
#include "dialog_window.h"

#include <QKeyEvent>
#include <QPlainTextEdit>

namespace {

const QSize kClientSize(353, 415);  // design pixels
const QColor kTextColour(0, 128, 128);  // teal

// The help text, line by line: broken by hand to fit the text area; the
// blanks are part of the text.
const QStringList& HelpLines()
{
    static const QStringList lines{
        QStringLiteral("       "),
        QStringLiteral("        通风管道阻力计算说明"),
        QString(),
        QStringLiteral("1.计算方法："),
        QStringLiteral("    根据Vorandel编《使用供暖空调设计"),
        QStringLiteral("手册》提供的方法计算。"),
        QStringLiteral("2.数据输入："),
        QStringLiteral("    风管尺寸：输入圆管直径和矩形管"),
        QStringLiteral("的边长。    "),
        QStringLiteral("    风量：风管内的风量。"),
        QStringLiteral("    风管长度：如果给出风管长度，它"),
        QStringLiteral("将计算该管段的总阻力。"),
        QStringLiteral("3.结果输出："),
        QStringLiteral("    数据输入完成后，按“计算”按扭"),
        QStringLiteral("，在结果输出栏将给出计算结果。"),
        QStringLiteral("    欢迎大家使用，有什么建议和意见"),
        QStringLiteral("，请与我联系。"),
        QStringLiteral("    作者：Kestrume"),
        QStringLiteral("\u3000\u3000E_mail：kestrume@example.com"),
    };
    return lines;
}

constexpr int kTitleLine = 1;  // the text's title, which names the text area to a screen reader

}  // namespace

TForm_help1::TForm_help1(QWidget* parent) : QDialog(parent), scale_(ui::ScreenDesignScale())
{
    using ui::Place;
    setObjectName(QStringLiteral("Form_help1"));
    setWindowTitle(QStringLiteral("帮助"));
    ui::MakeDialogStyle(this, kClientSize, scale_);

    memo1 = Place(new QPlainTextEdit(this), "memo1", scale_, {8, 8, 337, 369}, 0);
    memo1->setReadOnly(true);
    memo1->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    memo1->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    memo1->setFont(ui::DesignFont(scale_));
    QPalette text = memo1->palette();
    text.setColor(QPalette::Text, kTextColour);
    memo1->setPalette(text);
    memo1->setPlainText(HelpLines().join(QLatin1Char('\n')));
    ui::NameField(memo1, HelpLines().at(kTitleLine).trimmed());

    Button1 = Place(new ui::TPushButton(QStringLiteral("退出"), this), "Button1", scale_, {120, 384, 97, 25}, 1);
    ui::ApplyTabOrder(this);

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
