#pragma once

#include <QIcon>
#include <QImage>

namespace ui {

// The main window's icon: 32 x 32 in the 16 standard colours, a grey disc
// with a gear-like rim.
QImage DuctWindowIconImage();
QIcon DuctWindowIcon();

// The application's own icon, a generic window.
QIcon GenericApplicationIcon();

}  // namespace ui
