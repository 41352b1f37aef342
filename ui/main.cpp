#include "application.h"
#include "form_duct.h"
#include "icons.h"
#include "platform.h"

#include <QLocale>

int main(int argc, char** argv)
{
    ui::MapSongFontFamilies();
    TApplication app(argc, argv);
    app.setWindowIcon(ui::GenericApplicationIcon());

    TForm_Duct Form_Duct(ui::DecimalSeparator(QLocale::system()));
    ui::CentreOnScreen(&Form_Duct);
    Form_Duct.show();
    return app.exec();
}
