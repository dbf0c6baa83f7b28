#pragma once

#include <string>

#include "display/keyboard.h"

namespace vp {

// A PC key event in a form a failing test prints readably.
inline std::string describe(const PcKeyEvent& key) {
  std::string out = key.press ? "press" : "release";
  out += " char=" + std::to_string(key.character) + " ext=" + std::to_string(key.extended);
  if (key.shift) out += " shift";
  if (key.ctrl) out += " ctrl";
  if (key.alt) out += " alt";
  if (key.is_break) out += " break";
  if (key.is_num_lock) out += " numlock";
  if (key.is_modifier_or_lock) out += " modlock";
  return out;
}

}  // namespace vp
