#include "ui/application.h"
#include "ui/form_duct.h"
#include "ui/form_help1.h"
#include "ui/icons.h"
#include "ui/shell_rules.h"

#include <QLocale>

int main(int argc, char** argv)
{
    TApplication app(argc, argv);
    app.setWindowIcon(ui::GenericApplicationIcon());
    // The menu entry's name, by which Wayland matches the windows to it.
    QGuiApplication::setDesktopFileName(QStringLiteral(DUCT_APP_ID));

    TForm_help1 Form_help1;  // hidden until "帮助"
    TForm_Duct Form_Duct(ui::DecimalSeparator(QLocale::system()), app.title(), Form_help1);
    Form_Duct.show();
    return app.exec();
}
