#pragma once

#include <SDL.h>

#include <chrono>
#include <optional>
#include <vector>

#include "host/window/sdl_key_mapping.h"
#include "host/window/x11_event_gate.h"

namespace vp {

// What one pass over the window's event queue found.
struct WindowEventPass {
  bool close = false;        // the window's close button
  bool repaint = false;      // the window lost what it showed
  bool device_lost = false;  // the renderer's textures must be made again
  std::vector<MappedKeyEvent> keys;
};

// The window's event queue, read as the program's keys and the window's own
// happenings.
class WindowEvents {
 public:
  // The window whose events these are, once it is open; forgotten before
  // its window system's connection closes.
  void follow(SDL_Window* window) { gate_.attach(window); }
  void forget_window() { gate_.detach(); }

  // Takes the waiting events, a bounded batch of them (see x11_event_gate.h),
  // first waiting up to `timeout` for one if none is waiting.
  WindowEventPass take(std::chrono::steady_clock::duration timeout);

 private:
  void handle(const SDL_Event& event, WindowEventPass& pass);

  std::vector<QueuedKeyEvent> key_events_;
  // What the X server said of Alt at its latest key press, until SDL's press
  // for it comes (right behind it) and takes it along.
  std::optional<bool> alt_at_server_press_;
  WindowKeys window_keys_;
  X11EventGate gate_;
};

}  // namespace vp
