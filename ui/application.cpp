#include "application.h"

#include "platform.h"

#include <exception>

TApplication::TApplication(int& argc, char** argv)
    : QApplication(argc, argv), title_(ui::ApplicationTitle(QCoreApplication::applicationFilePath()))
{
    ui::MapSongFontFamilies();
    ui::InstallDesignStyle();
    ui::InstallAccessibleInterfaces();
    ui::InstallToolkitTranslations();
}

void TApplication::ShowError(const QString& message) const
{
    ui::ShowStopMessage(QApplication::activeWindow(), title_, ui::ErrorBoxText(message));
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
