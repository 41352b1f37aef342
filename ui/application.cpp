#include "application.h"

#include "platform.h"

#include <exception>

TApplication::TApplication(int& argc, char** argv)
    : QApplication(argc, argv), title_(ui::ApplicationTitle(QCoreApplication::applicationFilePath()))
{
}

void TApplication::ShowError(const QString& message)
{
    const auto* app = dynamic_cast<const TApplication*>(QCoreApplication::instance());
    const QString caption = app ? app->title() : QCoreApplication::applicationName();
    ui::ShowStopMessage(QApplication::activeWindow(), caption, ui::ErrorBoxText(message));
}

bool TApplication::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& e) {
        ShowError(QString::fromUtf8(e.what()));
    } catch (...) {
        ShowError(QStringLiteral("Unknown error"));
    }
    return false;
}
