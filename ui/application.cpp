#include "application.h"

#include "accessibility.h"
#include "design_style.h"
#include "shell_rules.h"
#include "stop_message.h"
#include "toolkit.h"

#include <QPointer>
#include <QWidget>

#include <exception>

TApplication::TApplication(int& argc, char** argv)
    : QApplication(argc, argv), title_(ui::ApplicationTitle(QCoreApplication::applicationFilePath()))
{
    ui::MapSongFontFamilies();
    ui::InstallDesignStyle();
    ui::InstallAccessibleInterfaces();
    ui::InstallToolkitTranslations();
}

void TApplication::ShowError(QWidget* window, const QString& message) const
{
    ui::ShowStopMessage(window, title_, ui::ErrorBoxText(message));
}

bool TApplication::notify(QObject* receiver, QEvent* event)
{
    // Over the window the event was for, if it was for one and is still there.
    const auto* widget = qobject_cast<QWidget*>(receiver);
    const QPointer<QWidget> window = widget ? widget->window() : QApplication::activeWindow();
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& e) {
        ShowError(window, QString::fromUtf8(e.what()));
    } catch (...) {
        ShowError(window, QStringLiteral("Unknown error"));
    }
    return false;
}
