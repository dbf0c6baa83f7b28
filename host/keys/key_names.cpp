#include "host/keys/key_names.h"

#include <algorithm>
#include <array>

#include "host/keys/key_rules.h"
#include "host/keys/key_table.h"

namespace vp {

namespace {

std::optional<PcKeyEvent> character_key_press(char typed, PcModifiers held) {
  const auto key = character_key_typing(typed);
  if (!key) return std::nullopt;
  // An upper-case letter or a shifted symbol is typed with Shift held.
  held.shift = held.shift || typed == key->shifted;
  return pc_key_press(*key, held);
}

std::optional<PcKeyEvent> named_key_press(std::string_view name, PcModifiers held) {
  const auto key = named_key_of_script_name(name);
  if (!key) return std::nullopt;
  return pc_key_press(*key, held);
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
  if (typed == ' ') return pc_key_press(NamedPcKey::space, {});
  return character_key_press(typed, {});
}

PcKeyEvent release_of(PcKeyEvent press) {
  press.press = false;
  return press;
}

}  // namespace vp
