#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>

#include "display/keyboard.h"
#include "display/platform.h"
#include "host/script/key_script.h"

namespace vp {

// The tick rule of every scripted run, whatever the host does with the
// lines: a tick is one look at the keyboard; the lines due at a tick run at
// once, in script order, before that tick's poll looks.
class ScriptPlayer {
 public:
  explicit ScriptPlayer(KeyScript script) : script_(std::move(script)) {}

  // One tick: `run` is called with each line that is due. True when the run
  // is to end as with close: the script has run out and every key it typed
  // has been taken. A held run takes no keys from the queue, and nothing is
  // left to resume it, so once the script has run out it ends at once.
  template <typename Run>
  bool tick(KeyboardLook look, const Keyboard& keyboard, Run&& run) {
    ++tick_;
    while (next_action_ < script_.actions.size() && script_.actions[next_action_].tick <= tick_) {
      run(script_.actions[next_action_++]);
    }
    return tick_ > script_.last_tick && (look == KeyboardLook::held || !keyboard.has_keys());
  }

  std::int64_t ticks() const { return tick_; }
  const std::string& name() const { return script_.name; }

 private:
  KeyScript script_;
  std::int64_t tick_ = 0;
  std::size_t next_action_ = 0;
};

}  // namespace vp
