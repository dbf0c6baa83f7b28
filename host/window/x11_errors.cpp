#include "host/window/x11_errors.h"

#if defined(VP_XLIB)
#include <X11/Xlib.h>
#include <X11/Xproto.h>
#endif

namespace vp {

#if defined(VP_XLIB)

namespace {

// Xlib's handler is one per process and takes no context, so the one it
// replaced can only be kept here.
XErrorHandler handler_before = nullptr;

int on_x_error(Display* display, XErrorEvent* error) {
  if (error->error_code == BadWindow && error->request_code == X_SendEvent) return 0;
  return handler_before != nullptr ? handler_before(display, error) : 0;
}

}  // namespace

void tolerate_messages_to_closed_windows() {
  // Put in once: a later start finds it there already, and it must never
  // come to call itself.
  static const bool put_in = [] {
    handler_before = XSetErrorHandler(on_x_error);
    return true;
  }();
  static_cast<void>(put_in);
}

#else

void tolerate_messages_to_closed_windows() {}

#endif

}  // namespace vp
