#pragma once

#include <SDL.h>

#include <bitset>
#include <optional>
#include <span>
#include <vector>

#include "display/keyboard.h"

namespace vp {

// Keys the window keeps for itself; they never reach the keyboard side.
enum class WindowCommand : std::uint8_t {
  none,
  save_screenshot,
  toggle_recording,
  toggle_fullscreen,
  toggle_side_view  // Alt+P: the view beside the picture
};

// What one real key event means: a PC key event for the keyboard side, or a
// command for the window.
struct MappedKeyEvent {
  WindowCommand command = WindowCommand::none;  // none: deliver `key`
  PcKeyEvent key;
};

// A key or text event from the window's queue. Where the window runs on X, a
// press also carries whether the X server had an Alt key down at that moment:
// SDL's modifiers can say Alt is held long after it was let go (see
// x11_alt_state.h).
struct QueuedKeyEvent {
  SDL_Event event;
  std::optional<bool> alt_at_server;  // unknown: the event's modifiers alone decide
};

// Turns the events of one pass over the window's event queue into PC key
// events, in order. A printable key arrives as a key press followed at once by
// the text it typed; the pair becomes one PC press carrying the text's
// character (so layouts, Shift and Caps Lock come out as typed). Text typed
// with Ctrl or Alt held is ignored: those combinations are built from the key
// itself. Events other than keys and text are skipped. A reserved Alt
// combination is the window's only when the event and the server both say
// Alt is down; otherwise it reaches the keyboard side as it came.
//
// The keys whose press was a window command: their release is the window's
// too, whatever is held by then (Alt let go before P), so that no stray
// release reaches the keyboard side, where it would end a pause.
using WindowKeys = std::bitset<SDL_NUM_SCANCODES>;
std::vector<MappedKeyEvent> map_key_events(std::span<const QueuedKeyEvent> events,
                                           WindowKeys& window_keys);

}  // namespace vp
