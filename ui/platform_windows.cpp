/*
 * Finds Qt's own translations in a "translations" folder beside the running executable.
 */
#include "ui/platform.h"

#include <QCoreApplication>

namespace ui::platform {

QString ToolkitTranslationsFolder()
{
    return QCoreApplication::applicationDirPath() + QStringLiteral("/translations");
}

}  // namespace ui::platform
