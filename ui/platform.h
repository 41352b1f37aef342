#pragma once

// What differs between the platforms the program runs on; the build picks
// the one implementation file of the platform it builds for
// (platform_linux.cpp, platform_windows.cpp).

#include <QString>

namespace ui::platform {

// The folder that holds Qt's own translations (qtbase_zh_CN.qm and the
// like): where the system keeps Qt's on Linux; beside the program on
// Windows, which ships its own.
QString ToolkitTranslationsFolder();

}  // namespace ui::platform
