// Asks an X11 window to close, as a window manager's close button does: a
// WM_DELETE_WINDOW client message. With --manager the request goes to the
// window manager instead (_NET_CLOSE_WINDOW on the root window), which then
// asks the window itself. Usage: close-window [--manager] WINDOW-ID
#include <X11/Xlib.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

int main(int argc, char** argv) {
  const bool manager = argc == 3 && std::strcmp(argv[1], "--manager") == 0;
  if (argc != 2 && !manager) {
    std::fprintf(stderr, "usage: close-window [--manager] WINDOW-ID\n");
    return 2;
  }
  Display* display = XOpenDisplay(nullptr);
  if (!display) {
    std::fprintf(stderr, "close-window: cannot open the display\n");
    return 1;
  }
  Window window = static_cast<Window>(std::strtoul(argv[argc - 1], nullptr, 0));
  XEvent event = {};
  event.xclient.type = ClientMessage;
  event.xclient.window = window;
  event.xclient.format = 32;
  if (manager) {
    event.xclient.message_type = XInternAtom(display, "_NET_CLOSE_WINDOW", False);
    event.xclient.data.l[0] = CurrentTime;
    event.xclient.data.l[1] = 2;  // from a tool, as a pager's close would be
    XSendEvent(display, DefaultRootWindow(display), False,
               SubstructureRedirectMask | SubstructureNotifyMask, &event);
  } else {
    event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(display, window, False, NoEventMask, &event);
  }
  XSync(display, False);
  XCloseDisplay(display);
  return 0;
}
