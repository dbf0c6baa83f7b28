#pragma once

#include <SDL.h>

#include <cstddef>
#include <memory>

namespace vp {

// Lets SDL take at most a batch of the X server's input events at each look.
//
// SDL reads every event the connection has on each of its passes, and looks
// through all it holds for a key repeat at each key release: under a flood
// of input a pass grows with the backlog, the backlog with the pass, and the
// window falls minutes behind, deaf to signals and the close button. So
// each input event (a key, a button, the pointer, the focus) is looked at as
// Xlib turns it from the server's bytes into an event, and one beyond the
// look's batch is held back, in order, from Xlib's queue (where SDL would
// see it), to be given back at a later look. Every other event goes on at
// once: the close button's message among them, and those that SDL and Xlib
// wait for by name in the middle of a call (a window mapped or resized, an
// input method's reply), which must never be held behind input.
//
// Xlib's hook for this has no context: there is one gate at a time, on the
// thread that reads the window's events. Other window systems pass through.
class X11EventGate {
 public:
  X11EventGate();
  ~X11EventGate();
  X11EventGate(const X11EventGate&) = delete;
  X11EventGate& operator=(const X11EventGate&) = delete;

  // Once the window is open, and before its connection closes; events held
  // then are dropped with the window.
  void attach(SDL_Window* window);
  void detach();

  // At each look, before SDL's pass: gives a batch of the held events back,
  // and lets in new ones up to the batch.
  void open_batch();
  // Whether events are held back, waiting for a later look.
  bool holds_events() const;

  // The input events SDL takes at one look at most.
  static constexpr std::size_t batch_size = 256;

  // What the gate keeps of the window's connection, beside Xlib's hook,
  // which reaches it without the gate.
  struct Connection;

 private:
  std::unique_ptr<Connection> connection_;
};

}  // namespace vp
