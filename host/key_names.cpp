#include "host/key_names.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdint>

namespace vp {

namespace {

// What a key produces: a character code, or code 0 and an extended code, or
// (both 0) nothing at all.
struct KeyCode {
  std::uint8_t character = 0;
  std::uint8_t extended = 0;
};

constexpr KeyCode character(int code) {
  return {static_cast<std::uint8_t>(code), 0};
}
constexpr KeyCode extended(int code) {
  return {0, static_cast<std::uint8_t>(code)};
}
constexpr KeyCode nothing{};

// The named keys and what they give alone and under each modifier. When
// several modifiers are held, Alt counts before Ctrl and Ctrl before Shift,
// as on the PC.
struct NamedKey {
  std::string_view name;
  KeyCode plain, shifted, with_ctrl, with_alt;
  bool is_lock = false;
};

constexpr KeyCode code_in_run(int first_code, int place) {
  return extended(first_code + place - 1);
}

constexpr NamedKey function_key(std::string_view name, int number) {
  // F1..F10 and F11, F12 lie in two separate runs of the PC's code set.
  if (number <= 10) {
    return {name, code_in_run(59, number), code_in_run(84, number), code_in_run(94, number),
            code_in_run(104, number)};
  }
  const int place = number - 10;
  return {name, code_in_run(133, place), code_in_run(135, place), code_in_run(137, place),
          code_in_run(139, place)};
}

constexpr std::array named_keys{
    NamedKey{"Space", character(32), character(32), character(32), character(32)},
    NamedKey{"Enter", character(13), character(13), character(10), extended(28)},
    NamedKey{"Esc", character(27), character(27), character(27), extended(1)},
    NamedKey{"Backspace", character(8), character(8), character(127), extended(14)},
    NamedKey{"Tab", character(9), extended(15), extended(148), extended(165)},
    function_key("F1", 1),
    function_key("F2", 2),
    function_key("F3", 3),
    function_key("F4", 4),
    function_key("F5", 5),
    function_key("F6", 6),
    function_key("F7", 7),
    function_key("F8", 8),
    function_key("F9", 9),
    function_key("F10", 10),
    function_key("F11", 11),
    function_key("F12", 12),
    NamedKey{"Home", extended(71), extended(71), extended(119), extended(151)},
    NamedKey{"Up", extended(72), extended(72), extended(141), extended(152)},
    NamedKey{"PgUp", extended(73), extended(73), extended(132), extended(153)},
    NamedKey{"Left", extended(75), extended(75), extended(115), extended(155)},
    NamedKey{"Right", extended(77), extended(77), extended(116), extended(157)},
    NamedKey{"End", extended(79), extended(79), extended(117), extended(159)},
    NamedKey{"Down", extended(80), extended(80), extended(145), extended(160)},
    NamedKey{"PgDn", extended(81), extended(81), extended(118), extended(161)},
    NamedKey{"Insert", extended(82), extended(82), extended(146), extended(162), true},
    NamedKey{"Delete", extended(83), extended(83), extended(147), extended(163)},
};

// The keys of the US layout that type printable characters: what they type
// alone and with Shift, and their scan code, which is what Alt gives.
struct CharacterKey {
  char plain, shifted;
  std::uint8_t scan_code;
};

constexpr std::array character_keys{
    CharacterKey{'`', '~', 41},  CharacterKey{'1', '!', 2},  CharacterKey{'2', '@', 3},
    CharacterKey{'3', '#', 4},   CharacterKey{'4', '$', 5},  CharacterKey{'5', '%', 6},
    CharacterKey{'6', '^', 7},   CharacterKey{'7', '&', 8},  CharacterKey{'8', '*', 9},
    CharacterKey{'9', '(', 10},  CharacterKey{'0', ')', 11}, CharacterKey{'-', '_', 12},
    CharacterKey{'=', '+', 13},  CharacterKey{'q', 'Q', 16}, CharacterKey{'w', 'W', 17},
    CharacterKey{'e', 'E', 18},  CharacterKey{'r', 'R', 19}, CharacterKey{'t', 'T', 20},
    CharacterKey{'y', 'Y', 21},  CharacterKey{'u', 'U', 22}, CharacterKey{'i', 'I', 23},
    CharacterKey{'o', 'O', 24},  CharacterKey{'p', 'P', 25}, CharacterKey{'[', '{', 26},
    CharacterKey{']', '}', 27},  CharacterKey{'a', 'A', 30}, CharacterKey{'s', 'S', 31},
    CharacterKey{'d', 'D', 32},  CharacterKey{'f', 'F', 33}, CharacterKey{'g', 'G', 34},
    CharacterKey{'h', 'H', 35},  CharacterKey{'j', 'J', 36}, CharacterKey{'k', 'K', 37},
    CharacterKey{'l', 'L', 38},  CharacterKey{';', ':', 39}, CharacterKey{'\'', '"', 40},
    CharacterKey{'\\', '|', 43}, CharacterKey{'z', 'Z', 44}, CharacterKey{'x', 'X', 45},
    CharacterKey{'c', 'C', 46},  CharacterKey{'v', 'V', 47}, CharacterKey{'b', 'B', 48},
    CharacterKey{'n', 'N', 49},  CharacterKey{'m', 'M', 50}, CharacterKey{',', '<', 51},
    CharacterKey{'.', '>', 52},  CharacterKey{'/', '?', 53},
};

struct Modifiers {
  bool shift = false, ctrl = false, alt = false;
};

KeyCode code_with(const NamedKey& key, Modifiers held) {
  if (held.alt) return key.with_alt;
  if (held.ctrl) return key.with_ctrl;
  if (held.shift) return key.shifted;
  return key.plain;
}

// Ctrl with a character key: the letters give 1..26 and a few punctuation
// keys the remaining control codes; Ctrl+2 gives the extended code 3.
KeyCode ctrl_code(const CharacterKey& key) {
  if (std::isalpha(static_cast<unsigned char>(key.plain))) return character(key.plain - 'a' + 1);
  switch (key.plain) {
    case '[':
      return character(27);
    case '\\':
      return character(28);
    case ']':
      return character(29);
    case '6':
      return character(30);
    case '-':
      return character(31);
    case '2':
      return extended(3);
    default:
      return nothing;
  }
}

// Alt with a character key: the digit row and its - and = have extended
// codes of their own (120..131); every other key gives its scan code.
KeyCode alt_code(const CharacterKey& key) {
  if (key.scan_code >= 2 && key.scan_code <= 13) return extended(key.scan_code - 2 + 120);
  return extended(key.scan_code);
}

KeyCode code_with(const CharacterKey& key, char typed, Modifiers held) {
  if (held.alt) return alt_code(key);
  if (held.ctrl) return ctrl_code(key);
  if (held.shift) return character(static_cast<unsigned char>(key.shifted));
  return character(static_cast<unsigned char>(typed));
}

PcKeyEvent press(KeyCode code, Modifiers held) {
  PcKeyEvent event;
  event.character = code.character;
  event.extended = code.extended;
  event.shift = held.shift;
  event.ctrl = held.ctrl;
  event.alt = held.alt;
  return event;
}

std::optional<PcKeyEvent> character_key_press(char typed, Modifiers held) {
  const auto key = std::find_if(character_keys.begin(), character_keys.end(), [&](const auto& k) {
    return k.plain == typed || k.shifted == typed;
  });
  if (key == character_keys.end()) return std::nullopt;
  // An upper-case letter or a shifted symbol is typed with Shift held.
  held.shift = held.shift || typed == key->shifted;
  return press(code_with(*key, typed, held), held);
}

std::optional<PcKeyEvent> named_key_press(std::string_view name, Modifiers held) {
  const auto key = std::find_if(named_keys.begin(), named_keys.end(),
                                [&](const auto& k) { return k.name == name; });
  if (key == named_keys.end()) return std::nullopt;
  PcKeyEvent event = press(code_with(*key, held), held);
  event.is_modifier_or_lock = key->is_lock;
  return event;
}

// Strips one "Shift+", "Ctrl+" or "Alt+" from the front of name, if the rest
// still names something ("Ctrl++" is Ctrl with the plus key).
bool take_prefix(std::string_view& name, Modifiers& held) {
  struct Prefix {
    std::string_view text;
    bool Modifiers::*flag;
  };
  static constexpr std::array prefixes{Prefix{"Shift+", &Modifiers::shift},
                                       Prefix{"Ctrl+", &Modifiers::ctrl},
                                       Prefix{"Alt+", &Modifiers::alt}};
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
  Modifiers held;
  while (take_prefix(name, held)) {
  }
  if (name.size() == 1) return character_key_press(name.front(), held);
  return named_key_press(name, held);
}

std::optional<PcKeyEvent> key_press_typing(char typed) {
  if (typed == ' ') return named_key_press("Space", {});
  return character_key_press(typed, {});
}

PcKeyEvent break_press() {
  PcKeyEvent event;
  event.ctrl = true;
  event.is_break = true;
  return event;
}

PcKeyEvent pause_press() {
  PcKeyEvent event;
  event.ctrl = true;
  event.is_num_lock = true;
  event.is_modifier_or_lock = true;
  return event;
}

PcKeyEvent release_of(PcKeyEvent press) {
  press.press = false;
  return press;
}

}  // namespace vp
