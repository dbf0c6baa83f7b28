#include "display/keyboard.h"

#include <array>
#include <cstdint>

namespace vp {
namespace {

struct CodeRange {
  std::uint8_t first, last;
};

// The extended codes of the standard PC keyboard set. Enhanced keyboards
// report more (Alt+Enter, Ctrl+Up, Alt+Backspace, Alt with punctuation, the
// grey keys with Ctrl or Alt...); those are not keys for this program.
constexpr CodeRange standard_extended_codes[] = {
    {3, 3},      // Ctrl+2: the character code 0
    {15, 15},    // Shift+Tab
    {16, 25},    // Alt+Q .. Alt+P
    {30, 38},    // Alt+A .. Alt+L
    {44, 50},    // Alt+Z .. Alt+M
    {59, 68},    // F1 .. F10
    {71, 73},    // Home, Up, Page Up
    {75, 75},    // Left
    {77, 77},    // Right
    {79, 83},    // End, Down, Page Down, Insert, Delete
    {84, 93},    // Shift+F1 .. Shift+F10
    {94, 103},   // Ctrl+F1 .. Ctrl+F10
    {104, 113},  // Alt+F1 .. Alt+F10
    {114, 119},  // Ctrl+Print Screen, Ctrl+Left, Ctrl+Right, Ctrl+End, Ctrl+Page Down, Ctrl+Home
    {120, 131},  // Alt+1 .. Alt+0, Alt+-, Alt+=
    {132, 132},  // Ctrl+Page Up
    {133, 140},  // F11, F12, and both with Shift, Ctrl and Alt
};

constexpr auto standard_extended_set = [] {
  std::array<bool, 256> in_set{};
  for (const CodeRange range : standard_extended_codes) {
    for (int code = range.first; code <= range.last; ++code) {
      in_set[static_cast<std::size_t>(code)] = true;
    }
  }
  return in_set;
}();

bool is_break_combination(const PcKeyEvent& event) {
  return event.press && event.is_break && event.ctrl && !event.alt;
}

bool is_pause_combination(const PcKeyEvent& event) {
  return event.press && event.is_num_lock && event.ctrl && !event.alt;
}

}  // namespace

Keyboard::Keyboard(Requests& requests, Platform& platform)
    : requests_(requests), platform_(platform) {}

void Keyboard::deliver(const PcKeyEvent& event) {
  if (requests_.held()) {
    deliver_while_held(event);
  } else {
    deliver_while_running(event);
  }
}

void Keyboard::deliver_while_running(const PcKeyEvent& event) {
  if (is_break_combination(event)) {
    requests_.raise(Request::brk);
  } else if (is_pause_combination(event)) {
    requests_.raise(Request::pause);
  } else if (event.press) {
    queue_key(event);
  }
}

// A held run resumes on Ctrl+Break or on any other key going down or up;
// the key that resumes it is consumed. Modifiers and lock keys leave it held
// and behave as they do while running.
void Keyboard::deliver_while_held(const PcKeyEvent& event) {
  if (is_break_combination(event)) {
    requests_.raise(Request::pause);
  } else if (is_pause_combination(event)) {
    return;
  } else if (!event.is_modifier_or_lock) {
    requests_.raise(Request::pause);
  } else if (event.press) {
    queue_key(event);
  }
}

// Shift, Ctrl or Alt pressed alone produce nothing and are no key.
void Keyboard::queue_key(const PcKeyEvent& event) {
  if (event.character == 0 && event.extended == 0) return;
  if (count_ == queue_capacity) return;
  key_queue_[(oldest_ + count_) % queue_capacity] = {event.character, event.extended};
  ++count_;
}

KeyString Keyboard::poll_key(KeyboardLook look) {
  platform_.look_at_keyboard(look);
  return take_key();
}

KeyString Keyboard::take_key() {
  while (count_ != 0) {
    const QueuedKey key = key_queue_[oldest_];
    oldest_ = (oldest_ + 1) % queue_capacity;
    --count_;
    if (key.character != 0) return KeyString::character(key.character);
    if (standard_extended_set[key.extended]) return KeyString::extended(key.extended);
  }
  return {};
}

bool Keyboard::something_to_take(KeyboardLook look) const {
  const bool keys_to_take = look != KeyboardLook::held && has_keys();
  return keys_to_take || requests_.any_pending();
}

void Keyboard::discard_keys() {
  oldest_ = 0;
  count_ = 0;
}

}  // namespace vp
