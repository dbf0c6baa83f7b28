#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "display/display_host.h"

namespace vp::testing_support {

// A host that shows nothing: it answers as a test sets it up and keeps what
// the program asked of it (its looks at the keyboard, the text written).
struct FakeHost final : Host {
  explicit FakeHost(Requests& requests) : Host(requests) {}

  bool graphics_available = true;
  bool interactive = false;
  bool restored = false;
  int text_screen_clears = 0;
  std::string text_screen, console;
  std::vector<KeyboardLook> looks;
  // Called at each look, after it is counted: where a test types its keys.
  std::function<void(KeyboardLook)> on_look;
  // Called in the prompt's moment: keys typed while the prompt is new.
  std::function<void()> on_pause;

  bool provides_graphics_mode() override { return graphics_available; }
  void clear_text_screen() override {
    ++text_screen_clears;
    text_screen.clear();
  }
  void write_text_screen(std::string_view text) override { text_screen += text; }
  void echo_console(std::string_view text) override { console += text; }
  void look_at_keyboard(KeyboardLook look) override {
    looks.push_back(look);
    if (on_look) on_look(look);
  }
  void pause_briefly() override {
    if (on_pause) on_pause();
  }
  bool console_is_interactive() override { return interactive; }
  void restore_start_mode() override { restored = true; }

  int looks_of(KeyboardLook kind) const {
    int count = 0;
    for (KeyboardLook look : looks) count += look == kind ? 1 : 0;
    return count;
  }
};

}  // namespace vp::testing_support
