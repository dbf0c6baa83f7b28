#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "host/keys/pc_key_codes.h"

namespace vp {

// The keys that give no code of their own: they hold a modifier, switch a
// lock, raise a request or belong to the host.
enum class SpecialKey : std::uint8_t {
  shift,
  ctrl,
  alt,
  alt_graph,
  meta,
  caps_lock,
  num_lock,
  scroll_lock,
  pause,
  print_screen,
};

// What a special key gives the keyboard side.
enum class SpecialKeyEffect : std::uint8_t {
  plain,             // a key with no code
  modifier_or_lock,  // a key that does not resume a held run
  num_lock,          // Num Lock: with Ctrl the PC's pause combination
  pause,             // the pause combination (Ctrl+Num Lock)
  brk,               // the break combination (Ctrl+Break)
};

SpecialKeyEffect effect_of(SpecialKey key, bool ctrl_held);

// What each source calls a key. SDL's numbers are its keycodes and
// scancodes as plain numbers, so that the page, which has no SDL, shares
// the table (tests/host/window checks them against SDL's own constants).
std::optional<NamedPcKey> named_key_of_script_name(std::string_view name);
std::optional<NamedPcKey> named_key_of_browser_key(std::string_view key);
std::optional<NamedPcKey> named_key_of_sdl_keycode(std::int32_t keycode);
// The keypad keys that stand for a cursor or editing key (or Enter) when
// they type no digit.
std::optional<NamedPcKey> named_key_of_sdl_keypad_scancode(int scancode);

// A browser names a key by what it means (`key`) and by where it is
// (`code`); either finds a special key.
std::optional<SpecialKey> special_key_of_browser(std::string_view key, std::string_view code);
std::optional<SpecialKey> special_key_of_sdl_scancode(int scancode);

}  // namespace vp
