#pragma once

#include <cstdint>
#include <optional>

namespace vp {

// What a key gives on the PC keyboard: a character code, or code 0 and an
// extended code, or (both 0) nothing at all.
struct PcKeyCode {
  std::uint8_t character = 0;
  std::uint8_t extended = 0;
  friend constexpr bool operator==(const PcKeyCode&, const PcKeyCode&) = default;
};

struct PcModifiers {
  bool shift = false, ctrl = false, alt = false;
};

// The keys that are known by name rather than by the character they type.
// F1..F12 stand in a row so that a function key's number finds it.
enum class NamedPcKey : std::uint8_t {
  space,
  enter,
  esc,
  backspace,
  tab,
  f1,
  f2,
  f3,
  f4,
  f5,
  f6,
  f7,
  f8,
  f9,
  f10,
  f11,
  f12,
  home,
  up,
  page_up,
  left,
  right,
  end,
  down,
  page_down,
  insert,
  del,
};

// A key of the US layout that types a printable character: alone and with
// Shift. Its extended code under Alt is kept here too (0 for none).
struct CharacterKey {
  char plain, shifted;
  std::uint8_t alt_extended;
};

// The key that types `plain` without Shift.
std::optional<CharacterKey> character_key_unshifted(char plain);

// The key that types `typed`, alone or with Shift.
std::optional<CharacterKey> character_key_typing(char typed);

// What a key gives with the modifiers held. When several are held, Alt counts
// before Ctrl and Ctrl before Shift, as on the PC. Combinations that only
// enhanced keyboards report (Ctrl+Up, Alt+Home, Ctrl+Tab, Alt+Enter, Alt with
// punctuation...) give nothing: they are not in the standard set.
PcKeyCode pc_key_code(NamedPcKey key, PcModifiers held);
PcKeyCode pc_key_code(const CharacterKey& key, PcModifiers held);

}  // namespace vp
