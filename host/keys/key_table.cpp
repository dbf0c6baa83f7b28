#include "host/keys/key_table.h"

#include <algorithm>
#include <array>
#include <cstddef>

namespace vp {

namespace {

// SDL's keycode of a key that types no character is its scancode with bit
// 30 set; the keys that type one have that character as their keycode.
constexpr std::int32_t sdl_keycode_of_scancode(int scancode) {
  return scancode | 1 << 30;
}

constexpr int no_keypad_key = 0;

// Each key at its own place, up to the last one of its kind.
template <typename Table, typename Key>
constexpr bool holds_every_key_in_order(const Table& table, Key last) {
  for (std::size_t place = 0; place < table.size(); ++place) {
    if (static_cast<std::size_t>(table[place].key) != place) return false;
  }
  return table.back().key == last;
}

struct NamedKeySources {
  NamedPcKey key;
  std::string_view script_name;
  std::string_view browser_key;  // KeyboardEvent.key
  std::int32_t sdl_keycode;
  int sdl_keypad_scancode;
};

// In the order of NamedPcKey, so that a key's names stand at its own place.
// clang-format off
constexpr std::array<NamedKeySources, 27> named_keys{{
    // key               script name  browser key   SDL keycode                  SDL keypad scancode
    {NamedPcKey::space,     "Space",     " ",          ' ',                         no_keypad_key},
    {NamedPcKey::enter,     "Enter",     "Enter",      '\r',                        88},
    {NamedPcKey::esc,       "Esc",       "Escape",     '\x1B',                      no_keypad_key},
    {NamedPcKey::backspace, "Backspace", "Backspace",  '\b',                        no_keypad_key},
    {NamedPcKey::tab,       "Tab",       "Tab",        '\t',                        no_keypad_key},
    {NamedPcKey::f1,        "F1",        "F1",         sdl_keycode_of_scancode(58), no_keypad_key},
    {NamedPcKey::f2,        "F2",        "F2",         sdl_keycode_of_scancode(59), no_keypad_key},
    {NamedPcKey::f3,        "F3",        "F3",         sdl_keycode_of_scancode(60), no_keypad_key},
    {NamedPcKey::f4,        "F4",        "F4",         sdl_keycode_of_scancode(61), no_keypad_key},
    {NamedPcKey::f5,        "F5",        "F5",         sdl_keycode_of_scancode(62), no_keypad_key},
    {NamedPcKey::f6,        "F6",        "F6",         sdl_keycode_of_scancode(63), no_keypad_key},
    {NamedPcKey::f7,        "F7",        "F7",         sdl_keycode_of_scancode(64), no_keypad_key},
    {NamedPcKey::f8,        "F8",        "F8",         sdl_keycode_of_scancode(65), no_keypad_key},
    {NamedPcKey::f9,        "F9",        "F9",         sdl_keycode_of_scancode(66), no_keypad_key},
    {NamedPcKey::f10,       "F10",       "F10",        sdl_keycode_of_scancode(67), no_keypad_key},
    {NamedPcKey::f11,       "F11",       "F11",        sdl_keycode_of_scancode(68), no_keypad_key},
    {NamedPcKey::f12,       "F12",       "F12",        sdl_keycode_of_scancode(69), no_keypad_key},
    {NamedPcKey::home,      "Home",      "Home",       sdl_keycode_of_scancode(74), 95},
    {NamedPcKey::up,        "Up",        "ArrowUp",    sdl_keycode_of_scancode(82), 96},
    {NamedPcKey::page_up,   "PgUp",      "PageUp",     sdl_keycode_of_scancode(75), 97},
    {NamedPcKey::left,      "Left",      "ArrowLeft",  sdl_keycode_of_scancode(80), 92},
    {NamedPcKey::right,     "Right",     "ArrowRight", sdl_keycode_of_scancode(79), 94},
    {NamedPcKey::end,       "End",       "End",        sdl_keycode_of_scancode(77), 89},
    {NamedPcKey::down,      "Down",      "ArrowDown",  sdl_keycode_of_scancode(81), 90},
    {NamedPcKey::page_down, "PgDn",      "PageDown",   sdl_keycode_of_scancode(78), 91},
    {NamedPcKey::insert,    "Insert",    "Insert",     sdl_keycode_of_scancode(73), 98},
    {NamedPcKey::del,       "Delete",    "Delete",     '\x7F',                      99},
}};
// clang-format on

static_assert(holds_every_key_in_order(named_keys, NamedPcKey::del));

struct SpecialKeySources {
  SpecialKey key;
  SpecialKeyEffect alone, with_ctrl;
  std::array<std::string_view, 2> browser_keys;  // KeyboardEvent.key, "" for none
  std::string_view browser_code;                 // KeyboardEvent.code, where it is enough
  std::array<int, 2> sdl_scancodes;              // 0 for none
};

constexpr auto plain = SpecialKeyEffect::plain;
constexpr auto lock = SpecialKeyEffect::modifier_or_lock;
constexpr auto num_lock = SpecialKeyEffect::num_lock;
constexpr auto pause = SpecialKeyEffect::pause;
constexpr auto brk = SpecialKeyEffect::brk;

// SDL on Windows reports Ctrl+Pause as Ctrl+Num Lock (seen under wine), so
// there Ctrl+Num Lock is the break combination; elsewhere it is the PC's
// pause combination, which is what its Pause key sends.
#ifdef _WIN32
constexpr auto num_lock_with_ctrl = brk;
#else
constexpr auto num_lock_with_ctrl = num_lock;
#endif

// In the order of SpecialKey. SDL reports the system keys beside Alt as keys
// of their own, so that Meta is a modifier to the browser alone. Browsers
// name Ctrl+Pause "Cancel", as the PC's own code set does.
// clang-format off
constexpr std::array<SpecialKeySources, 10> special_keys{{
    // key                     alone     with Ctrl           browser keys          browser code    SDL scancodes
    {SpecialKey::shift,        lock,     lock,               {"Shift"},            {},             {225, 229}},
    {SpecialKey::ctrl,         lock,     lock,               {"Control"},          {},             {224, 228}},
    {SpecialKey::alt,          lock,     lock,               {"Alt"},              {},             {226, 230}},
    {SpecialKey::alt_graph,    lock,     lock,               {"AltGraph"},         {},             {257}},
    {SpecialKey::meta,         lock,     lock,               {"Meta"},             {},             {}},
    {SpecialKey::caps_lock,    lock,     lock,               {"CapsLock"},         {},             {57}},
    {SpecialKey::num_lock,     num_lock, num_lock_with_ctrl, {"NumLock"},          {},             {83}},
    {SpecialKey::scroll_lock,  lock,     brk,                {"ScrollLock"},       "ScrollLock",   {71}},
    {SpecialKey::pause,        pause,    brk,                {"Pause", "Cancel"},  "Pause",        {72}},
    {SpecialKey::print_screen, plain,    plain,              {"PrintScreen"},      "PrintScreen",  {70}},
}};
// clang-format on

static_assert(holds_every_key_in_order(special_keys, SpecialKey::print_screen));

template <typename Table, typename Matches>
auto key_where(const Table& table, Matches matches) -> std::optional<decltype(table.front().key)> {
  const auto row = std::find_if(table.begin(), table.end(), matches);
  if (row == table.end()) return std::nullopt;
  return row->key;
}

template <typename Value>
std::optional<NamedPcKey> named_key_where(Value NamedKeySources::*column, Value value) {
  return key_where(named_keys, [&](const NamedKeySources& row) { return row.*column == value; });
}

template <typename Matches>
std::optional<SpecialKey> special_key_where(Matches matches) {
  return key_where(special_keys, matches);
}

bool holds(const auto& names, const auto& name) {
  return std::find(names.begin(), names.end(), name) != names.end();
}

}  // namespace

SpecialKeyEffect effect_of(SpecialKey key, bool ctrl_held) {
  const SpecialKeySources& row = special_keys[static_cast<std::size_t>(key)];
  return ctrl_held ? row.with_ctrl : row.alone;
}

std::optional<NamedPcKey> named_key_of_script_name(std::string_view name) {
  return named_key_where(&NamedKeySources::script_name, name);
}

std::optional<NamedPcKey> named_key_of_browser_key(std::string_view key) {
  return named_key_where(&NamedKeySources::browser_key, key);
}

std::optional<NamedPcKey> named_key_of_sdl_keycode(std::int32_t keycode) {
  return named_key_where(&NamedKeySources::sdl_keycode, keycode);
}

std::optional<NamedPcKey> named_key_of_sdl_keypad_scancode(int scancode) {
  if (scancode == no_keypad_key) return std::nullopt;
  return named_key_where(&NamedKeySources::sdl_keypad_scancode, scancode);
}

std::optional<SpecialKey> special_key_of_browser(std::string_view key, std::string_view code) {
  return special_key_where([&](const SpecialKeySources& row) {
    return (!key.empty() && holds(row.browser_keys, key)) ||
           (!row.browser_code.empty() && row.browser_code == code);
  });
}

std::optional<SpecialKey> special_key_of_sdl_scancode(int scancode) {
  if (scancode == 0) return std::nullopt;
  return special_key_where(
      [&](const SpecialKeySources& row) { return holds(row.sdl_scancodes, scancode); });
}

}  // namespace vp
