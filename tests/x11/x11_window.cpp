/*
 * Reads an X11 window's title and asks a window to close, both through Xlib on a display the
 * caller opens. WindowTitle fetches _NET_WM_NAME as UTF-8 and copies it out. CloseLikeTitleBar
 * sends a WM_PROTOCOLS client message carrying WM_DELETE_WINDOW and flushes it, so the request
 * leaves at once.
 */
#include "x11_window.h"

namespace x11 {

std::string WindowTitle(Display* d, Window w)
{
    Atom type;
    int format;
    unsigned long count, after;
    unsigned char* data = nullptr;
    const Atom name = XInternAtom(d, "_NET_WM_NAME", False);
    const Atom utf8 = XInternAtom(d, "UTF8_STRING", False);
    // XGetWindowProperty counts length in 32-bit units, so 1024 units cap the title at 4096 bytes,
    // and a longer title comes back cut there.
    constexpr long kMaxTitleWords = 1024;  // 4 kB of title
    std::string title;
    if (XGetWindowProperty(d, w, name, 0, kMaxTitleWords, False, utf8, &type, &format, &count, &after, &data) ==
            Success &&
        data) {
        title.assign(reinterpret_cast<char*>(data), count);
        XFree(data);
    }
    return title;
}

void CloseLikeTitleBar(Display* d, Window w)
{
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = w;
    event.xclient.message_type = XInternAtom(d, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(d, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(d, w, False, NoEventMask, &event);
    XFlush(d);
}

}  // namespace x11
