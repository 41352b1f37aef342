#pragma once

// What the tests and the start-up benchmark do to a program's X11 window.

#include <X11/Xlib.h>

#include <string>

namespace x11 {

// The window's title as the window manager shows it (_NET_WM_NAME, UTF-8).
std::string WindowTitle(Display* display, Window window);

// Asks the window to close, as its title bar's close button does: sends it
// WM_DELETE_WINDOW, and flushes the request.
void CloseLikeTitleBar(Display* display, Window window);

}  // namespace x11
