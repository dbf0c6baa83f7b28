#pragma once

#include <bitset>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <variant>

#include "display/keyboard.h"
#include "host/keys/key_table.h"
#include "host/keys/pc_key_codes.h"

namespace vp {

// The press of a PC key with `held`, exactly as the PC gives it: the keys a
// script names.
PcKeyEvent pc_key_press(NamedPcKey key, PcModifiers held);
PcKeyEvent pc_key_press(const CharacterKey& key, PcModifiers held);

// A key of a real keyboard, as far as the rules need to know it: a key known
// by name, a key that types a character (as the key of the US layout that
// types the same character, which Ctrl and Alt combinations are built
// from), a special key, or none of these.
using RealKey = std::variant<std::monostate, NamedPcKey, CharacterKey, SpecialKey>;

// One press or release of a real key, as a host's source reported it.
struct RealKeyEvent {
  RealKey key;
  bool press = true;
  bool repeat = false;  // a press repeated by holding the key down
  PcModifiers held;
  // The printable character it typed, with the layout, Shift and Caps Lock
  // applied; none for a key that typed nothing.
  std::optional<char> typed;
};

// What a real key event gives the keyboard side. Alone or with Shift a key
// gives what it typed, so that layouts and Caps Lock come out as typed; Ctrl
// and Alt combinations are built from the key itself, and Ctrl+Alt gives no
// code, since systems keep it for their own shortcuts and some layouts
// report AltGr as it. Pause, Scroll Lock and Num Lock give the PC's break
// and pause combinations and locks; Insert is a lock key too.
PcKeyEvent real_key_event(const RealKeyEvent& event);

// The commands a host keeps keys for: they never reach the keyboard side.
enum class HostCommand : std::uint8_t {
  none,               // a key the host keeps that asks for nothing (a command's release or repeat)
  save_screenshot,    // Print Screen, or F12
  toggle_recording,   // Ctrl+Print Screen, or Ctrl+F12
  toggle_fullscreen,  // Alt+Enter
  toggle_side_view,   // Alt+P: the view beside the picture
};

// The keys that can give a host command.
enum class CommandKey : std::uint8_t { print_screen, f12, enter, p, count };

// The command keys now down whose press was a host command: their release is
// the host's too, whatever is held by then (Alt let go before P), so that no
// stray release reaches the keyboard side, where it would end a pause.
class CommandKeysDown {
 public:
  void press(CommandKey key) { down_.set(place(key)); }
  // Whether the key went down as a command; from now on it is up.
  bool release(CommandKey key) {
    const bool was_down = down_.test(place(key));
    down_.reset(place(key));
    return was_down;
  }

 private:
  static constexpr std::size_t place(CommandKey key) { return static_cast<std::size_t>(key); }
  std::bitset<static_cast<std::size_t>(CommandKey::count)> down_;
};

// What a real key event is to a host that offers the commands `offered`:
// one of them, a key the host keeps (none), or no business of the host's
// (nullopt: it goes to the keyboard side). A command comes once per press,
// not again while the key repeats. Print Screen is always the host's, press
// and release: systems often take its press for a screenshot of their own
// and leave the window the release. With Ctrl it starts or stops a
// recording, and takes a screenshot where the host records nothing. F12
// does what Print Screen does, for the desktops that keep Print Screen to
// themselves: a PC key, but one the program gives no meaning of its own (any
// other key passes a key wait as well), so the host keeps it, with any
// modifiers.
std::optional<HostCommand> host_command(const RealKeyEvent& event,
                                        std::span<const HostCommand> offered,
                                        CommandKeysDown& down);

}  // namespace vp
