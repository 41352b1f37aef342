#include "ui/toolkit.h"

#include "ui/screen_scale.h"
#include "ui/platform.h"

#include <QCoreApplication>
#include <QFont>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QLocale>
#include <QStringList>
#include <QTranslator>

namespace ui {

void MapSongFontFamilies()
{
    // A SimSun of the system's own, in any letter case, is kept as it is.
    if (QFontDatabase::families().contains(QStringLiteral("SimSun"), Qt::CaseInsensitive))
        return;
    const QStringList songFaces{QStringLiteral("AR PL UMing CN"), QStringLiteral("Noto Serif CJK SC")};
    QFont::insertSubstitutions(Text(duct::design::kDesignFontFamily), songFaces);
    QFont::insertSubstitutions(QStringLiteral("SimSun"), songFaces);
}

void InstallToolkitTranslations()
{
    // Parented to the application object so it lives as long as it; deleted at once when no
    // translation loads.
    auto* translator = new QTranslator(QCoreApplication::instance());
    if (translator->load(QLocale::system(), QStringLiteral("qtbase"), QStringLiteral("_"),
                         platform::ToolkitTranslationsFolder()))
        QCoreApplication::installTranslator(translator);
    else
        delete translator;
    // Set, not left to follow the translation.
    QGuiApplication::setLayoutDirection(Qt::LeftToRight);
}

}  // namespace ui
