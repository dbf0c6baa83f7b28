#pragma once

#include <cstdint>
#include <string_view>

#include "display/keyboard.h"
#include "host/keys/key_rules.h"
#include "host/keys/pc_key_codes.h"

namespace vp {

// A key event as the browser reports it: `key` is what the key means with
// the layout, Shift and Caps Lock applied ("a", "A", "Enter", "ArrowUp",
// "Pause"...), `code` which physical key it is ("KeyA", "Pause", "ScrollLock").
struct BrowserKeyEvent {
  bool press = true;
  bool repeat = false;  // a press repeated by holding the key down
  std::string_view key;
  std::string_view code;
  PcModifiers held;
};

// The page keeps Print Screen (a screenshot, with Ctrl too: the page records
// nothing) and Alt+Enter (full screen); they never reach the keyboard side.
using PageCommand = HostCommand;

// What one browser key event means: a PC key event for the keyboard side, a
// command for the page, or nothing (the release of a key the page keeps).
struct MappedBrowserKey {
  enum class Kind : std::uint8_t { nothing, key, command };
  Kind kind = Kind::nothing;
  PageCommand command = PageCommand::none;
  PcKeyEvent key;
};

// `page_keys`: the page's own keys now down, one set for the page's life.
MappedBrowserKey map_browser_key(const BrowserKeyEvent& event, CommandKeysDown& page_keys);

}  // namespace vp
