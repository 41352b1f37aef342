/*
 * Finds Qt's own translations where the installed Qt library says they are.
 */
#include "ui/platform.h"

#include <QLibraryInfo>

namespace ui::platform {

QString ToolkitTranslationsFolder()
{
    return QLibraryInfo::path(QLibraryInfo::TranslationsPath);
}

}  // namespace ui::platform
