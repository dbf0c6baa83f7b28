/*
 * Turns a key and the modifiers held with it into a PC key code, working from two constant tables.
 * A named key's enum value is the index of its row, while a character key is first searched for by
 * what it types and the entry found is then passed to the second pc_key_code. The tables are fixed
 * at compile time and no call leaves state behind, so the functions can be called in any order. A
 * combination without a code yields two zeros, not an error.
 */
#include "host/keys/pc_key_codes.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstddef>

namespace vp {

namespace {

constexpr PcKeyCode character(int code) {
  // Taking an int lets callers pass arithmetic; inside the braces an uncast int would be a
  // narrowing error. Codes must fit in 0..255, as the cast keeps only the low eight bits.
  return {static_cast<std::uint8_t>(code), 0};
}
constexpr PcKeyCode extended(int code) {
  return {0, static_cast<std::uint8_t>(code)};
}
constexpr PcKeyCode nothing{};

// One row of the table. Lookups go by position and never read `key`; it is there so that the order
// can be checked at compile time.
struct NamedKeyCodes {
  NamedPcKey key;
  PcKeyCode plain, shifted, with_ctrl, with_alt;
};

constexpr PcKeyCode code_in_run(int first_code, int place) {
  // Places count from 1, so the first code of a run belongs to place 1: code_in_run(59, 10) is 59
  // + 10 - 1 = 68.
  return extended(first_code + place - 1);
}

constexpr NamedKeyCodes function_key(int number) {
  // Relies on f1..f12 being consecutive in the enum: number 12 gives f1 + 11, which is f12. The
  // number must lie in 1..12.
  const auto key = static_cast<NamedPcKey>(static_cast<int>(NamedPcKey::f1) + number - 1);
  // F1..F10 and F11, F12 lie in two separate runs of the PC's code set.
  if (number <= 10) {
    // F3, for example, gives 61 alone, 86 with Shift, 96 with Ctrl and 106 with Alt.
    return {key, code_in_run(59, number), code_in_run(84, number), code_in_run(94, number),
            code_in_run(104, number)};
  }
  // The second runs start again at place 1 for F11, so F12 has place 2 and gives 134, 136, 138 and
  // 140.
  const int place = number - 10;
  return {key, code_in_run(133, place), code_in_run(135, place), code_in_run(137, place),
          code_in_run(139, place)};
}

// In the order of NamedPcKey, so that a key's codes stand at its own place.
constexpr std::array named_key_codes{
    NamedKeyCodes{NamedPcKey::space, character(32), character(32), character(32), character(32)},
    NamedKeyCodes{NamedPcKey::enter, character(13), character(13), character(10), nothing},
    NamedKeyCodes{NamedPcKey::esc, character(27), character(27), character(27), nothing},
    NamedKeyCodes{NamedPcKey::backspace, character(8), character(8), character(127), nothing},
    NamedKeyCodes{NamedPcKey::tab, character(9), extended(15), nothing, nothing},
    function_key(1),
    function_key(2),
    function_key(3),
    function_key(4),
    function_key(5),
    function_key(6),
    function_key(7),
    function_key(8),
    function_key(9),
    function_key(10),
    function_key(11),
    function_key(12),
    NamedKeyCodes{NamedPcKey::home, extended(71), extended(71), extended(119), nothing},
    NamedKeyCodes{NamedPcKey::up, extended(72), extended(72), nothing, nothing},
    NamedKeyCodes{NamedPcKey::page_up, extended(73), extended(73), extended(132), nothing},
    NamedKeyCodes{NamedPcKey::left, extended(75), extended(75), extended(115), nothing},
    NamedKeyCodes{NamedPcKey::right, extended(77), extended(77), extended(116), nothing},
    NamedKeyCodes{NamedPcKey::end, extended(79), extended(79), extended(117), nothing},
    NamedKeyCodes{NamedPcKey::down, extended(80), extended(80), nothing, nothing},
    NamedKeyCodes{NamedPcKey::page_down, extended(81), extended(81), extended(118), nothing},
    NamedKeyCodes{NamedPcKey::insert, extended(82), extended(82), nothing, nothing},
    NamedKeyCodes{NamedPcKey::del, extended(83), extended(83), nothing, nothing},
};

// pc_key_code indexes the table without comparing keys, so a row out of order would quietly give
// another key's codes. This stops the build instead.
static_assert([] {
  for (std::size_t place = 0; place < named_key_codes.size(); ++place) {
    if (static_cast<std::size_t>(named_key_codes[place].key) != place) return false;
  }
  // The loop sees only the rows that exist; checking the last one also catches a table that ends
  // too early.
  return named_key_codes.back().key == NamedPcKey::del;
}());

// Alt with a letter gives the letter key's scan code; the digit row and its
// - and = have codes of their own (120..131).
constexpr std::array character_keys{
    CharacterKey{'`', '~', 0},   CharacterKey{'1', '!', 120}, CharacterKey{'2', '@', 121},
    CharacterKey{'3', '#', 122}, CharacterKey{'4', '$', 123}, CharacterKey{'5', '%', 124},
    CharacterKey{'6', '^', 125}, CharacterKey{'7', '&', 126}, CharacterKey{'8', '*', 127},
    CharacterKey{'9', '(', 128}, CharacterKey{'0', ')', 129}, CharacterKey{'-', '_', 130},
    CharacterKey{'=', '+', 131}, CharacterKey{'q', 'Q', 16},  CharacterKey{'w', 'W', 17},
    CharacterKey{'e', 'E', 18},  CharacterKey{'r', 'R', 19},  CharacterKey{'t', 'T', 20},
    CharacterKey{'y', 'Y', 21},  CharacterKey{'u', 'U', 22},  CharacterKey{'i', 'I', 23},
    CharacterKey{'o', 'O', 24},  CharacterKey{'p', 'P', 25},  CharacterKey{'[', '{', 0},
    CharacterKey{']', '}', 0},   CharacterKey{'a', 'A', 30},  CharacterKey{'s', 'S', 31},
    CharacterKey{'d', 'D', 32},  CharacterKey{'f', 'F', 33},  CharacterKey{'g', 'G', 34},
    CharacterKey{'h', 'H', 35},  CharacterKey{'j', 'J', 36},  CharacterKey{'k', 'K', 37},
    CharacterKey{'l', 'L', 38},  CharacterKey{';', ':', 0},   CharacterKey{'\'', '"', 0},
    CharacterKey{'\\', '|', 0},  CharacterKey{'z', 'Z', 44},  CharacterKey{'x', 'X', 45},
    CharacterKey{'c', 'C', 46},  CharacterKey{'v', 'V', 47},  CharacterKey{'b', 'B', 48},
    CharacterKey{'n', 'N', 49},  CharacterKey{'m', 'M', 50},  CharacterKey{',', '<', 0},
    CharacterKey{'.', '>', 0},   CharacterKey{'/', '?', 0},
};

// No character occurs twice in the table, so the first match is the only one. Space is absent,
// being a named key, and finds nothing.
template <typename Matches>
std::optional<CharacterKey> character_key_where(Matches matches) {
  const auto key = std::find_if(character_keys.begin(), character_keys.end(), matches);
  if (key == character_keys.end()) return std::nullopt;
  return *key;
}

// Ctrl with a character key: the letters give 1..26 and a few punctuation
// keys the remaining control codes; Ctrl+2 gives the extended code 3.
PcKeyCode ctrl_code(const CharacterKey& key) {
  // Works on the unshifted character, so Shift makes no difference: 'c' gives 99 - 97 + 1 = 3. The
  // cast is needed because isalpha is undefined for negative char values.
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

}  // namespace

// Shifted characters are not matched: '1' finds its key, '!' finds none.
std::optional<CharacterKey> character_key_unshifted(char plain) {
  return character_key_where([&](const CharacterKey& key) { return key.plain == plain; });
}

// 'a' and 'A' return the same entry, so a caller that needs to know whether Shift is required must
// compare `typed` with the entry's `shifted`.
std::optional<CharacterKey> character_key_typing(char typed) {
  return character_key_where(
      [&](const CharacterKey& key) { return key.plain == typed || key.shifted == typed; });
}

PcKeyCode pc_key_code(NamedPcKey key, PcModifiers held) {
  const NamedKeyCodes& codes = named_key_codes[static_cast<std::size_t>(key)];
  // The first modifier that matches decides alone, even when its code is empty: Ctrl+Shift+Tab
  // gives nothing, although Shift+Tab has extended code 15.
  if (held.alt) return codes.with_alt;
  if (held.ctrl) return codes.with_ctrl;
  if (held.shift) return codes.shifted;
  return codes.plain;
}

PcKeyCode pc_key_code(const CharacterKey& key, PcModifiers held) {
  // An alt_extended of 0 makes both halves 0, which already means no code, so keys such as '['
  // need no test of their own.
  if (held.alt) return extended(key.alt_extended);
  if (held.ctrl) return ctrl_code(key);
  return character(static_cast<unsigned char>(held.shift ? key.shifted : key.plain));
}

}  // namespace vp
