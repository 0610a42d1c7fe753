// Asks a window to close as a window manager does when its close box is clicked: the
// WM_DELETE_WINDOW client message. Usage: close-request WINDOW_ID
#include <X11/Xlib.h>

#include <cstdio>
#include <cstdlib>

int main(int argc_p, char** argv_p)
{
    if (argc_p != 2)
    {
        std::fprintf(stderr, "usage: close-request WINDOW_ID\n");
        return 2;
    }
    Display* display_l = XOpenDisplay(nullptr);
    if (display_l == nullptr)
    {
        std::fprintf(stderr, "close-request: no display\n");
        return 1;
    }
    Window window_l = static_cast<Window>(std::strtoul(argv_p[1], nullptr, 0));
    XEvent event_l{};
    event_l.xclient.type = ClientMessage;
    event_l.xclient.window = window_l;
    event_l.xclient.message_type = XInternAtom(display_l, "WM_PROTOCOLS", False);
    event_l.xclient.format = 32;
    event_l.xclient.data.l[0] =
        static_cast<long>(XInternAtom(display_l, "WM_DELETE_WINDOW", False));
    event_l.xclient.data.l[1] = CurrentTime;
    XSendEvent(display_l, window_l, False, NoEventMask, &event_l);
    XFlush(display_l);
    XCloseDisplay(display_l);
    return 0;
}
