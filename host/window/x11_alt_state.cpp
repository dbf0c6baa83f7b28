#include "host/window/x11_alt_state.h"

#include <SDL_syswm.h>

namespace vp {

std::optional<bool> alt_held_at_x_key_press(const SDL_SysWMmsg& message) {
#if defined(SDL_VIDEO_DRIVER_X11)
  if (message.subsystem != SDL_SYSWM_X11) return std::nullopt;
  const XEvent& event = message.msg.x11.event;
  if (event.type != KeyPress) return std::nullopt;
  // Alt is the first of X's free modifiers in every standard keymap.
  return (event.xkey.state & Mod1Mask) != 0;
#else
  static_cast<void>(message);
  return std::nullopt;
#endif
}

}  // namespace vp
