#include "host/keys/key_names.h"

#include <algorithm>
#include <array>

#include "host/keys/pc_key_codes.h"

namespace vp {

namespace {

// The names scripts give the keys that type no printable character of their
// own, and Space.
struct ScriptKeyName {
  std::string_view name;
  NamedPcKey key;
};

constexpr std::array named_keys{
    ScriptKeyName{"Space", NamedPcKey::space},    ScriptKeyName{"Enter", NamedPcKey::enter},
    ScriptKeyName{"Esc", NamedPcKey::esc},        ScriptKeyName{"Backspace", NamedPcKey::backspace},
    ScriptKeyName{"Tab", NamedPcKey::tab},        ScriptKeyName{"F1", NamedPcKey::f1},
    ScriptKeyName{"F2", NamedPcKey::f2},          ScriptKeyName{"F3", NamedPcKey::f3},
    ScriptKeyName{"F4", NamedPcKey::f4},          ScriptKeyName{"F5", NamedPcKey::f5},
    ScriptKeyName{"F6", NamedPcKey::f6},          ScriptKeyName{"F7", NamedPcKey::f7},
    ScriptKeyName{"F8", NamedPcKey::f8},          ScriptKeyName{"F9", NamedPcKey::f9},
    ScriptKeyName{"F10", NamedPcKey::f10},        ScriptKeyName{"F11", NamedPcKey::f11},
    ScriptKeyName{"F12", NamedPcKey::f12},        ScriptKeyName{"Home", NamedPcKey::home},
    ScriptKeyName{"Up", NamedPcKey::up},          ScriptKeyName{"PgUp", NamedPcKey::page_up},
    ScriptKeyName{"Left", NamedPcKey::left},      ScriptKeyName{"Right", NamedPcKey::right},
    ScriptKeyName{"End", NamedPcKey::end},        ScriptKeyName{"Down", NamedPcKey::down},
    ScriptKeyName{"PgDn", NamedPcKey::page_down}, ScriptKeyName{"Insert", NamedPcKey::insert},
    ScriptKeyName{"Delete", NamedPcKey::del},
};

PcKeyEvent press(PcKeyCode code, PcModifiers held) {
  PcKeyEvent event;
  event.character = code.character;
  event.extended = code.extended;
  event.shift = held.shift;
  event.ctrl = held.ctrl;
  event.alt = held.alt;
  return event;
}

std::optional<PcKeyEvent> character_key_press(char typed, PcModifiers held) {
  const auto key = character_key_typing(typed);
  if (!key) return std::nullopt;
  // An upper-case letter or a shifted symbol is typed with Shift held.
  held.shift = held.shift || typed == key->shifted;
  return press(pc_key_code(*key, held), held);
}

std::optional<PcKeyEvent> named_key_press(std::string_view name, PcModifiers held) {
  const auto key = std::find_if(named_keys.begin(), named_keys.end(),
                                [&](const auto& k) { return k.name == name; });
  if (key == named_keys.end()) return std::nullopt;
  PcKeyEvent event = press(pc_key_code(key->key, held), held);
  // Insert switches the insert mode, as the lock keys switch theirs.
  event.is_modifier_or_lock = key->key == NamedPcKey::insert;
  return event;
}

// Strips one "Shift+", "Ctrl+" or "Alt+" from the front of name, if the rest
// still names something ("Ctrl++" is Ctrl with the plus key).
bool take_prefix(std::string_view& name, PcModifiers& held) {
  struct Prefix {
    std::string_view text;
    bool PcModifiers::*flag;
  };
  static constexpr std::array prefixes{Prefix{"Shift+", &PcModifiers::shift},
                                       Prefix{"Ctrl+", &PcModifiers::ctrl},
                                       Prefix{"Alt+", &PcModifiers::alt}};
  for (const Prefix& prefix : prefixes) {
    if (name.size() > prefix.text.size() && name.starts_with(prefix.text)) {
      name.remove_prefix(prefix.text.size());
      held.*prefix.flag = true;
      return true;
    }
  }
  return false;
}

}  // namespace

std::optional<PcKeyEvent> key_press_named(std::string_view name) {
  PcModifiers held;
  while (take_prefix(name, held)) {
  }
  if (name.size() == 1) return character_key_press(name.front(), held);
  return named_key_press(name, held);
}

std::optional<PcKeyEvent> key_press_typing(char typed) {
  if (typed == ' ') return named_key_press("Space", {});
  return character_key_press(typed, {});
}

PcKeyEvent release_of(PcKeyEvent press) {
  press.press = false;
  return press;
}

}  // namespace vp
