#include "ui/application.h"
#include "ui/form_duct.h"
#include "ui/form_help1.h"
#include "ui/form_schedule.h"
#include "ui/icons.h"
#include "ui/shell_rules.h"

#include <QLocale>
#include <QStringList>

namespace {

// DuctCalc --schedule [FILE]: the schedule window, with FILE opened.
constexpr auto kScheduleOption = "--schedule";

}  // namespace

int main(int argc, char** argv)
{
    TApplication app(argc, argv);
    app.setWindowIcon(ui::GenericApplicationIcon());
    const char separator = ui::DecimalSeparator(QLocale::system());

    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() >= 2 && arguments[1] == QLatin1String(kScheduleOption)) {
        TForm_Schedule Form_Schedule(separator, app.title());
        Form_Schedule.show();
        Form_Schedule.document().Start(arguments.value(2));
        return app.exec();
    }

    // The menu entry's name, by which Wayland matches the windows to it
    // (the schedule window names its own).
    QGuiApplication::setDesktopFileName(QStringLiteral(DUCT_APP_ID));
    TForm_help1 Form_help1;  // hidden until "帮助"
    TForm_Duct Form_Duct(separator, app.title(), Form_help1);
    Form_Duct.show();
    return app.exec();
}
