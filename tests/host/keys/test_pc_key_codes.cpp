#include "host/keys/pc_key_codes.h"

#include <gtest/gtest.h>

#include <string>

#include "display/keyboard.h"
#include "testing/fake_host.h"

namespace vp {
namespace {

std::string describe(PcModifiers held) {
  std::string out;
  if (held.shift) out += "Shift+";
  if (held.ctrl) out += "Ctrl+";
  if (held.alt) out += "Alt+";
  return out;
}

// The keyboard side silently drops extended codes outside the standard set,
// so a code the hosts produce must be nothing or a key that poll_key returns.
TEST(PcKeyCodes, EveryCombinationGivesNothingOrAKeyTheKeyboardTakes) {
  Requests requests;
  testing_support::FakeHost host(requests);
  Keyboard& keyboard = host.display().keyboard;
  const auto is_nothing_or_a_key = [&](PcKeyCode code) {
    if (code == PcKeyCode{}) return true;
    keyboard.deliver({.character = code.character, .extended = code.extended});
    return !keyboard.take_key().empty();
  };

  for (int mask = 0; mask < 8; ++mask) {
    const PcModifiers held{(mask & 1) != 0, (mask & 2) != 0, (mask & 4) != 0};
    for (int key = 0; key <= static_cast<int>(NamedPcKey::del); ++key) {
      EXPECT_TRUE(is_nothing_or_a_key(pc_key_code(static_cast<NamedPcKey>(key), held)))
          << describe(held) << "named key " << key;
    }
    for (char typed = ' '; typed <= '~'; ++typed) {
      if (const auto character_key = character_key_typing(typed)) {
        EXPECT_TRUE(is_nothing_or_a_key(pc_key_code(*character_key, held)))
            << describe(held) << typed;
      }
    }
  }
}

}  // namespace
}  // namespace vp
