#pragma once

#include <SDL.h>

#include <optional>

namespace vp {

// Whether an Alt key was down at the X server when the key of this window
// system message was pressed. Nothing for other messages and other window
// systems.
//
// SDL's own modifiers cannot be trusted for this on X: when keys come faster
// than the window reads them, it loses releases of the burst and goes on
// reporting Alt as held. The X server's key event carries the modifiers of
// its own moment, however late it is read.
std::optional<bool> alt_held_at_x_key_press(const SDL_SysWMmsg& message);

}  // namespace vp
