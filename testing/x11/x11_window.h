#pragma once

// What the tests and the start-up benchmark do to a program's X11 window.

#include <X11/Xlib.h>

#include <string>
#include <vector>

namespace x11 {

// The window's title as the window manager shows it (_NET_WM_NAME, UTF-8).
std::string WindowTitle(Display* display, Window window);

// Asks the window to close, as its title bar's close button does: sends it
// WM_DELETE_WINDOW, and flushes the request.
void CloseLikeTitleBar(Display* display, Window window);

// The window that `window` is a transient of, for the window manager
// (WM_TRANSIENT_FOR); 0 when none.
Window TransientFor(Display* display, Window window);

// The window's types, the one it prefers first (_NET_WM_WINDOW_TYPE), by
// their atoms' names: {"_NET_WM_WINDOW_TYPE_DIALOG"}.
std::vector<std::string> WindowTypes(Display* display, Window window);

// Whether a window manager has taken the display's default screen
// (_NET_SUPPORTING_WM_CHECK on its root window).
bool WindowManagerRuns(Display* display);

// Whether a window manager manages the window (has set its WM_STATE).
bool Managed(Display* display, Window window);

struct TRect {
    int x = 0, y = 0, width = 0, height = 0;
};

// The window on the screen with the frame its window manager gives it
// (_NET_FRAME_EXTENTS), in root coordinates; the bare window without one.
TRect FrameGeometry(Display* display, Window window);

// Asks the window manager to move the window's frame to (x, y), as the user
// dragging its title bar would (_NET_MOVERESIZE_WINDOW), and flushes the
// request.
void MoveFrame(Display* display, Window window, int x, int y);

// What windows may cover of the default screen: the window manager's work
// area of the first desktop (_NET_WORKAREA), else the whole screen.
TRect WorkArea(Display* display);

}  // namespace x11
