#include "host/window/x11_event_gate.h"

#include <SDL_syswm.h>

#include <algorithm>
#include <deque>
#include <vector>

#if defined(VP_XLIB)
#include <X11/Xlibint.h>
// Xlibint.h's own, which would stand for std::min.
#undef min
#undef max
#endif

namespace vp {

#if defined(VP_XLIB)

// The input events: keys, buttons, the pointer's motion, its crossings and
// the keyboard's focus, which keep their order among themselves.
constexpr int first_input_event = KeyPress;
constexpr int last_input_event = KeymapNotify;

struct X11EventGate::Connection {
  using Converter = Bool (*)(Display*, XEvent*, xEvent*);

  Display* display = nullptr;
  // Xlib's own converters, which ours call first.
  Converter converters[last_input_event + 1] = {};
  std::deque<XEvent> held;
  std::size_t admitted = 0;  // to Xlib's queue since the look began

  // Whether the event goes on into Xlib's queue. Once one is held, all after
  // it are, so that the order stays the server's.
  bool admit(const XEvent& event) {
    if (held.empty() && admitted < batch_size) {
      ++admitted;
      return true;
    }
    held.push_back(event);
    return false;
  }
};

namespace {

X11EventGate::Connection* attached = nullptr;

// Puts the events back at the head of Xlib's queue, in their order.
template <typename Iterator>
void put_back(Display* display, Iterator first, Iterator last) {
  while (last != first) {
    XEvent event = *--last;
    XPutBackEvent(display, &event);
  }
}

// What Xlib's queue holds already, taken out of it without reading the
// connection.
std::vector<XEvent> take_queued(Display* display) {
  std::vector<XEvent> queued(static_cast<std::size_t>(XEventsQueued(display, QueuedAlready)));
  for (XEvent& event : queued) XNextEvent(display, &event);
  return queued;
}

Bool convert_and_gate(Display* display, XEvent* event, xEvent* wire) {
  const auto& converter = attached->converters[wire->u.u.type & 0x7f];
  if (converter(display, event, wire) == False) return False;
  return attached->admit(*event) ? True : False;
}

}  // namespace

X11EventGate::X11EventGate() = default;

X11EventGate::~X11EventGate() {
  detach();
}

void X11EventGate::attach(SDL_Window* window) {
  detach();
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11) return;
  connection_ = std::make_unique<Connection>();
  Connection& connection = *connection_;
  connection.display = info.info.x11.display;
  attached = &connection;
  for (int type = first_input_event; type <= last_input_event; ++type) {
    connection.converters[type] = XESetWireToEvent(connection.display, type, convert_and_gate);
  }
}

void X11EventGate::detach() {
  if (!connection_) return;
  for (int type = first_input_event; type <= last_input_event; ++type) {
    XESetWireToEvent(connection_->display, type, connection_->converters[type]);
  }
  attached = nullptr;
  connection_.reset();
}

void X11EventGate::open_batch() {
  if (!connection_) return;
  Connection& connection = *connection_;
  const std::size_t count = std::min(connection.held.size(), batch_size);
  if (count > 0) {
    // SDL's pass ends at a mark of its own, not when Xlib's queue is empty,
    // so input let in at the last look may still wait there: it came before
    // the held events, which go back behind it. No input was let in while
    // any was held, and the order of the rest beside input is free.
    const std::vector<XEvent> waiting = take_queued(connection.display);
    const auto given_back = connection.held.begin() + static_cast<std::ptrdiff_t>(count);
    put_back(connection.display, connection.held.begin(), given_back);
    put_back(connection.display, waiting.begin(), waiting.end());
    connection.held.erase(connection.held.begin(), given_back);
  }
  connection.admitted = count;
}

bool X11EventGate::holds_events() const {
  return connection_ && !connection_->held.empty();
}

#else

struct X11EventGate::Connection {};

X11EventGate::X11EventGate() = default;
X11EventGate::~X11EventGate() = default;
void X11EventGate::attach(SDL_Window*) {}
void X11EventGate::detach() {}
void X11EventGate::open_batch() {}
bool X11EventGate::holds_events() const {
  return false;
}

#endif

}  // namespace vp
