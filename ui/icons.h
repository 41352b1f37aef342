#pragma once

#include <QByteArray>
#include <QIcon>
#include <QImage>

namespace ui {

// The program's icon, a grey disc with a gear-like rim, is one drawing on a
// 32 x 32 grid in the 16 standard colours, the description's
// (icon_design.h). Every rendering below comes from it, so the window, the
// desktop's menu and the page show the same picture.

// The main window's icon: the drawing at 32 x 32 without antialiasing, in
// the 16 standard colours and transparency (an indexed image).
QImage DuctWindowIconImage();
QIcon DuctWindowIcon();

// The drawing scaled to `pixels` x `pixels`, antialiased, for the desktop's
// icon theme: DuctIconImage(256) is the 256 x 256 menu icon.
QImage DuctIconImage(int pixels);

// The drawing as a scalable SVG document, on a 32 x 32 view box.
QByteArray DuctIconSvg();

// The application's own icon, a generic window: 32 x 32 in the 16 standard
// colours and transparency (an indexed image, transparency last). It is the
// Windows executable's icon too.
QImage GenericApplicationIconImage();
// The same drawing at `pixels` x `pixels`, in the same colours, with
// transparency: the executable's icon at the sizes Windows shows besides 32.
QImage GenericApplicationIconImage(int pixels);
QIcon GenericApplicationIcon();

}  // namespace ui
