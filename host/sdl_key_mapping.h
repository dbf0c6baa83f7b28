#pragma once

#include <SDL.h>

#include <bitset>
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

// Turns the events of one pass over the window's event queue into PC key
// events, in order. A printable key arrives as a key press followed at once by
// the text it typed; the pair becomes one PC press carrying the text's
// character (so layouts, Shift and Caps Lock come out as typed). Text typed
// with Ctrl or Alt held is ignored: those combinations are built from the key
// itself. Events other than keys and text are skipped.
//
// The keys whose press was a window command: their release is the window's
// too, whatever is held by then (Alt let go before P), so that no stray
// release reaches the keyboard side, where it would end a pause.
using WindowKeys = std::bitset<SDL_NUM_SCANCODES>;
std::vector<MappedKeyEvent> map_key_events(std::span<const SDL_Event> events,
                                           WindowKeys& window_keys);

}  // namespace vp
