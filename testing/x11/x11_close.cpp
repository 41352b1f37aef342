// Asks an X11 window to close, as its title bar's close button does.
// Usage: x11_close WINDOW-ID

#include "testing/x11/x11_window.h"

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: x11_close WINDOW-ID\n");
        return 2;
    }
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "x11_close: no display\n");
        return 1;
    }
    x11::CloseLikeTitleBar(display, std::strtoul(argv[1], nullptr, 0));
    XCloseDisplay(display);
    return 0;
}
