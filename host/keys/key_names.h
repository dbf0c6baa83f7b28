#pragma once

#include <optional>
#include <string_view>

#include "display/keyboard.h"

namespace vp {

// The press of a key named as scripts name it: one printable character ("a",
// "A", "?") or Space Enter Esc Backspace Tab F1..F12 Home End PgUp PgDn Up Down
// Left Right Insert Delete, each with optional Shift+ Ctrl+ Alt+ prefixes.
// The event carries what a US-layout PC keyboard produces for it. Nothing for
// a name that is no key.
std::optional<PcKeyEvent> key_press_named(std::string_view name);

// The press that types one printable character (32..126) as it stands.
std::optional<PcKeyEvent> key_press_typing(char character);

// The release that follows a press.
PcKeyEvent release_of(PcKeyEvent press);

}  // namespace vp
