#include "ui/application.h"

#include "ui/accessibility.h"
#include "ui/control_style.h"
#include "ui/shell_rules.h"
#include "design/shown.h"
#include "ui/stop_message.h"
#include "ui/toolkit.h"

#include <exception>

TApplication::TApplication(int& argc, char** argv)
    : QApplication(argc, argv), title_(ui::ApplicationTitle(QCoreApplication::applicationFilePath()))
{
    ui::MapSongFontFamilies();
    ui::InstallControlStyle();
    ui::InstallAccessibleInterfaces();
    ui::InstallToolkitTranslations();
}

void TApplication::ShowError(QWidget* window, const QString& message) const
{
    ui::ShowStopMessage(window, title_, QString::fromStdString(duct::design::ErrorBoxText(message.toStdString())));
}

bool TApplication::notify(QObject* receiver, QEvent* event)
{
    // A last guard: nothing of ours throws (a calculation's errors are
    // outcomes, which the main window shows itself), so it costs no event
    // anything and shows the box over whichever window is active.
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& e) {
        ShowError(QApplication::activeWindow(), QString::fromUtf8(e.what()));
    } catch (...) {
        ShowError(QApplication::activeWindow(), QStringLiteral("Unknown error"));
    }
    return false;
}
