/*
 * Drains SDL's queue into one pass: window happenings become flags, while key and text events are
 * collected in order and mapped together once the queue is empty, so that a press can be paired
 * with the text behind it.
 */
#include "host/window/window_events.h"

#include <algorithm>
#include <utility>

#include "host/window/x11_alt_state.h"

namespace vp {

namespace {

// Rounds up, so that a wait of 0.3 ms becomes 1 and not a poll that returns at once; a negative
// wait becomes 0 and a long one stops at 1000.
int whole_milliseconds_above(std::chrono::steady_clock::duration duration) {
  const auto ms = std::chrono::ceil<std::chrono::milliseconds>(duration).count();
  return static_cast<int>(std::clamp<long long>(ms, 0, 1000));
}

}  // namespace

WindowEventPass WindowEvents::take(std::chrono::steady_clock::duration timeout) {
  WindowEventPass pass;
  gate_.open_batch();
  SDL_Event event;
  // Events held back from the last look are waiting already.
  const int milliseconds = gate_.holds_events() ? 0 : whole_milliseconds_above(timeout);
  bool got = milliseconds > 0 ? SDL_WaitEventTimeout(&event, milliseconds) != 0
                              : SDL_PollEvent(&event) != 0;
  while (got) {
    handle(event, pass);
    got = SDL_PollEvent(&event) != 0;
  }
  if (!key_events_.empty()) {
    pass.keys = map_key_events(key_events_, window_keys_);
    key_events_.clear();
  }
  return pass;
}

void WindowEvents::handle(const SDL_Event& event, WindowEventPass& pass) {
  switch (event.type) {
    case SDL_QUIT:
      pass.close = true;
      break;
    case SDL_WINDOWEVENT:
      if (event.window.event == SDL_WINDOWEVENT_EXPOSED ||
          event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
          event.window.event == SDL_WINDOWEVENT_SHOWN ||
          event.window.event == SDL_WINDOWEVENT_RESTORED) {
        pass.repaint = true;
      }
      break;
    case SDL_RENDER_TARGETS_RESET:
    case SDL_RENDER_DEVICE_RESET:
      pass.device_lost = true;
      break;
    case SDL_SYSWMEVENT:
      // A message that says nothing of Alt leaves the earlier answer in place.
      if (auto alt = alt_held_at_x_key_press(*event.syswm.msg)) alt_at_server_press_ = alt;
      break;
    case SDL_KEYDOWN:
      // The exchange empties the stored state, so one server answer never serves two presses.
      key_events_.push_back({event, std::exchange(alt_at_server_press_, std::nullopt)});
      break;
    case SDL_KEYUP:
    case SDL_TEXTINPUT:
      key_events_.push_back({event, std::nullopt});
      break;
    default:
      break;
  }
}

}  // namespace vp
