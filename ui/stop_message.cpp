#include "ui/stop_message.h"

#include "ui/screen_scale.h"
#include "ui/dialog_window.h"
#include "design/shown.h"

#include <QMessageBox>
#include <QShowEvent>

namespace ui {

namespace {

// Qt centres a message box on its parent; these are centred on the screen.
class TStopMessageBox : public QMessageBox {
    Q_OBJECT

public:
    TStopMessageBox(QWidget* parent, const QString& caption, const QString& text)
        : QMessageBox(QMessageBox::Critical, caption, text, QMessageBox::NoButton, parent)
    {
        setObjectName(QStringLiteral("StopMessageBox"));
        // The text names what the user entered: never read it as markup.
        setTextFormat(Qt::PlainText);
        // Our own caption: platform themes may otherwise show "&OK" or a translation.
        setDefaultButton(addButton(Text(duct::design::kOkButtonCaption), QMessageBox::AcceptRole));
    }

protected:
    void showEvent(QShowEvent* event) override
    {
        QMessageBox::showEvent(event);
        CentreOnScreen(this, *event);
    }
};

}  // namespace

void ShowStopMessage(QWidget* parent, const QString& caption, const QString& text)
{
    TStopMessageBox box(parent, caption, text);
    box.exec();
}

void ShowErrorKindMessage(QWidget* parent, const QString& text)
{
    ShowStopMessage(parent, Text(duct::design::kErrorKindCaption), text);
}

}  // namespace ui

#include "stop_message.moc"
