#pragma once

#include <SDL.h>

#include <optional>
#include <span>
#include <vector>

#include "display/keyboard.h"
#include "host/keys/key_rules.h"

namespace vp {

// The window keeps keys for every host command; they never reach the
// keyboard side.
using WindowCommand = HostCommand;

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
// events and window commands, in order, by the rules of key_rules.h. A
// printable key arrives as a key press followed at once by the text it
// typed; the pair is one key event. Events other than keys and text are
// skipped. A reserved Alt combination is the window's only when the event
// and the server both say Alt is down; otherwise it reaches the keyboard
// side as it came.
//
// `window_keys`: the keys whose press was a window command, for their
// releases; one set for the window's life.
using WindowKeys = CommandKeysDown;
std::vector<MappedKeyEvent> map_key_events(std::span<const QueuedKeyEvent> events,
                                           WindowKeys& window_keys);

}  // namespace vp
