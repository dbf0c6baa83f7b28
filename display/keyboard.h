#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "base/requests.h"
#include "display/platform.h"

namespace vp {

// A key event as a PC keyboard reports it. Hosts translate their own events
// into these; the keyboard side alone decides what they mean.
struct PcKeyEvent {
  bool press = true;                              // false: a release
  std::uint8_t character = 0;                     // the character code the key produces, 0 for none
  std::uint8_t extended = 0;                      // with character 0: the extended code, 0 for none
  bool shift = false, ctrl = false, alt = false;  // held at the moment of the event
  bool is_break = false;                          // the Break key
  bool is_num_lock = false;                       // the Num Lock key
  // Shift, Ctrl, Alt, Caps Lock, Num Lock, Scroll Lock and Insert: keys that
  // do not resume a held run.
  bool is_modifier_or_lock = false;
};

// The two combinations that raise requests, as the PC keyboard reports them,
// with the press or release and the other modifiers of `event`: Ctrl+Break,
// and Ctrl+Num Lock, which is what the PC's Pause key reports, having no code
// of its own.
inline PcKeyEvent break_combination(PcKeyEvent event = {}) {
  event.ctrl = true;
  event.is_break = true;
  return event;
}
inline PcKeyEvent pause_combination(PcKeyEvent event = {}) {
  event.ctrl = true;
  event.is_num_lock = true;
  event.is_modifier_or_lock = true;
  return event;
}

// What poll_key returns: "", one character, or code 0 and an extended code.
class KeyString {
 public:
  constexpr KeyString() = default;
  // At most two characters; unused places stay 0 so that equality is the
  // length and the codes.
  constexpr KeyString(std::string_view text) : length_(static_cast<std::uint8_t>(text.size())) {
    for (std::size_t i = 0; i < text.size() && i < codes_.size(); ++i) {
      codes_[i] = static_cast<std::uint8_t>(text[i]);
    }
  }
  static constexpr KeyString character(std::uint8_t code) {
    KeyString key;
    key.codes_ = {code, 0};
    key.length_ = 1;
    return key;
  }
  static constexpr KeyString extended(std::uint8_t code) {
    KeyString key;
    key.codes_ = {0, code};
    key.length_ = 2;
    return key;
  }

  constexpr std::size_t length() const { return length_; }
  constexpr bool empty() const { return length_ == 0; }
  constexpr std::uint8_t code(std::size_t i) const { return codes_[i]; }
  friend constexpr bool operator==(const KeyString&, const KeyString&) = default;

 private:
  std::array<std::uint8_t, 2> codes_{};
  std::uint8_t length_ = 0;
};

// The keyboard side: turns the key events a host delivers into requests or
// into keys waiting in key_queue, and hands the keys out one by one.
//
// deliver, poll_key and take_key belong to the program's thread (hosts
// deliver from inside Platform::look_at_keyboard), so key_queue needs no
// lock; only the requests are shared, and they are atomic flags.
class Keyboard {
 public:
  // Enough for any burst of typing; when it is full the newest key is
  // dropped, so that no key already waiting is lost or reordered.
  static constexpr std::size_t queue_capacity = 256;

  Keyboard(Requests& requests, Platform& platform);

  // Raises or consumes the break and pause combinations, as the run's
  // pause_state (last switched at a check point) makes them mean, and queues
  // every other key press.
  void deliver(const PcKeyEvent& event);

  // One look at the keyboard, then the next key: never waits.
  KeyString poll_key(KeyboardLook look = KeyboardLook::frame_poll);
  // The next key of key_queue as a string, "" when none is waiting.
  KeyString take_key();
  void discard_keys();
  bool has_keys() const { return count_ != 0; }
  // Whether the program takes something at once after a look of this kind:
  // a request, or a key waiting, which a held run leaves in the queue. With
  // nothing to take, a host waits for the next event rather than look again.
  bool something_to_take(KeyboardLook look) const;

  Requests& requests() { return requests_; }

 private:
  struct QueuedKey {
    std::uint8_t character;
    std::uint8_t extended;
  };

  void deliver_while_running(const PcKeyEvent& event);
  void deliver_while_held(const PcKeyEvent& event);
  void queue_key(const PcKeyEvent& event);

  Requests& requests_;
  Platform& platform_;
  std::array<QueuedKey, queue_capacity> key_queue_{};
  std::size_t oldest_ = 0;
  std::size_t count_ = 0;
};

}  // namespace vp
