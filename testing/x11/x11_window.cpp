/*
 * Reads window-manager properties of X11 windows and sends those windows client messages. Each
 * property read goes through XGetWindowProperty, copies the returned data into a std::string or
 * std::vector, and frees Xlib's buffer with XFree. The anonymous Longs helper does this for 32-bit
 * properties and returns an empty vector when a property is missing or has another type, so
 * callers test for emptiness to learn whether it is present. CloseLikeTitleBar and MoveFrame each
 * build a ClientMessage event and flush right away, because XSendEvent only queues the event in
 * Xlib's output buffer.
 */
#include "testing/x11/x11_window.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>

namespace x11 {

std::string WindowTitle(Display* d, Window w)
{
    Atom type;
    int format;
    unsigned long count, after;
    unsigned char* data = nullptr;
    const Atom name = XInternAtom(d, "_NET_WM_NAME", False);
    const Atom utf8 = XInternAtom(d, "UTF8_STRING", False);
    // The length argument of XGetWindowProperty counts 4-byte units, so 1024 units allow a
    // 4096-byte title; a longer title comes back cut at that length.
    constexpr long kMaxTitleWords = 1024;  // 4 kB of title
    std::string title;
    if (XGetWindowProperty(d, w, name, 0, kMaxTitleWords, False, utf8, &type, &format, &count, &after, &data) ==
            Success &&
        data) {
        // For the 8-bit UTF8_STRING type, count is a number of bytes, so the title holds exactly
        // the property's bytes and does not depend on a terminator.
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
    // The WM_PROTOCOLS layout puts the protocol atom in l[0] and a timestamp in l[1]; CurrentTime
    // names no particular time.
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(d, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    // An empty event mask sends the event to the client that created the window, whatever events
    // that client has selected.
    XSendEvent(d, w, False, NoEventMask, &event);
    XFlush(d);
}

namespace {

// This is the length limit for Longs, in 32-bit units; a property with more items yields only its
// first 64.
constexpr long kMaxWords = 64;  // more than any of the properties read here holds

// The 32-bit items of a property of the given type, empty when it is missing.
std::vector<long> Longs(Display* d, Window w, const char* property, Atom type)
{
    Atom actual;
    int format;
    unsigned long count, after;
    unsigned char* data = nullptr;
    std::vector<long> items;
    if (XGetWindowProperty(d, w, XInternAtom(d, property, False), 0, kMaxWords, False, type, &actual, &format,
                           &count, &after, &data) == Success &&
        data) {
        // A property that exists with another type or format yields nothing, so callers never read
        // bytes laid out in a way they do not expect.
        if (actual == type && format == 32) {
            // Xlib stores each format-32 item in a C long, which is 8 bytes on LP64 platforms, so
            // the buffer must be stepped through as longs and not as 4-byte words.
            const auto* longs = reinterpret_cast<const long*>(data);  // Xlib hands 32-bit items as longs
            items.assign(longs, longs + count);
        }
        XFree(data);
    }
    return items;
}

}  // namespace

Window TransientFor(Display* d, Window w)
{
    Window owner = 0;
    // XGetTransientForHint returns zero when the hint is absent or unreadable, and the function
    // then returns 0.
    return XGetTransientForHint(d, w, &owner) ? owner : 0;
}

std::vector<std::string> WindowTypes(Display* d, Window w)
{
    std::vector<std::string> names;
    for (const long atom : Longs(d, w, "_NET_WM_WINDOW_TYPE", XA_ATOM)) {
        // XGetAtomName returns an allocated copy that must be freed with XFree; an atom whose name
        // cannot be fetched is skipped, so the result can have fewer entries than the property.
        if (char* name = XGetAtomName(d, static_cast<Atom>(atom))) {
            names.emplace_back(name);
            XFree(name);
        }
    }
    return names;
}

bool WindowManagerRuns(Display* d)
{
    // This only checks that the root window carries a window id under this property; it does not
    // check that the named window exists.
    return !Longs(d, DefaultRootWindow(d), "_NET_SUPPORTING_WM_CHECK", XA_WINDOW).empty();
}

bool Managed(Display* d, Window w)
{
    // The type of WM_STATE is the WM_STATE atom itself, so the same atom is interned for both the
    // property and its type.
    return !Longs(d, w, "WM_STATE", XInternAtom(d, "WM_STATE", False)).empty();
}

TRect FrameGeometry(Display* d, Window w)
{
    XWindowAttributes attributes;
    int x = 0, y = 0;
    Window child;
    // If either call fails, the function returns an all-zero rect. XTranslateCoordinates maps the
    // window's origin (0, 0) into root coordinates.
    if (!XGetWindowAttributes(d, w, &attributes) ||
        !XTranslateCoordinates(d, w, DefaultRootWindow(d), 0, 0, &x, &y, &child))
        return {};
    TRect frame{x, y, attributes.width, attributes.height};
    // For example, a 300x200 window at (100, 50) with extents 2, 2, 30, 2 gives a frame at (98,
    // 20) of size 304x232.
    const std::vector<long> extents = Longs(d, w, "_NET_FRAME_EXTENTS", XA_CARDINAL);  // left, right, top, bottom
    if (extents.size() == 4) {
        frame.x -= static_cast<int>(extents[0]);
        frame.y -= static_cast<int>(extents[2]);
        frame.width += static_cast<int>(extents[0] + extents[1]);
        frame.height += static_cast<int>(extents[2] + extents[3]);
    }
    return frame;
}

void MoveFrame(Display* d, Window w, int x, int y)
{
    constexpr long kNorthWestGravity = 1;     // x and y place the frame's top left
    // Bits 8 to 11 say which of x, y, width and height are present, and bits 12 to 13 give the
    // source. Combined with the gravity, l[0] becomes 1 | 0x300 | 0x2000 = 0x2301.
    constexpr long kPositionOnly = 3L << 8;   // x and y given, width and height not
    constexpr long kFromUser = 2L << 12;      // the source: a pager or the user, not the program
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = w;
    event.xclient.message_type = XInternAtom(d, "_NET_MOVERESIZE_WINDOW", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = kNorthWestGravity | kPositionOnly | kFromUser;
    event.xclient.data.l[1] = x;
    event.xclient.data.l[2] = y;
    // The message goes to the root window with the substructure masks, so that a window manager
    // listening for redirects on the root receives it.
    XSendEvent(d, DefaultRootWindow(d), False, SubstructureRedirectMask | SubstructureNotifyMask, &event);
    XFlush(d);
}

TRect WorkArea(Display* d)
{
    const std::vector<long> area = Longs(d, DefaultRootWindow(d), "_NET_WORKAREA", XA_CARDINAL);
    // _NET_WORKAREA holds four numbers per desktop, and the first four belong to desktop 0; if
    // fewer are present, the whole default screen is returned.
    if (area.size() >= 4)
        return {static_cast<int>(area[0]), static_cast<int>(area[1]), static_cast<int>(area[2]),
                static_cast<int>(area[3])};
    return {0, 0, DisplayWidth(d, DefaultScreen(d)), DisplayHeight(d, DefaultScreen(d))};
}

}  // namespace x11
