#pragma once

#include <string_view>

#include "display/platform.h"

namespace vp::testing_support {

// A display that does nothing but answer whether it has the graphics mode and
// count how often its text screen was cleared.
struct FakePlatform final : Platform {
  bool graphics_available = true;
  int text_screen_clears = 0;

  bool provides_graphics_mode() override { return graphics_available; }
  void clear_text_screen() override { ++text_screen_clears; }
  void write_text_screen(std::string_view) override {}
  void echo_console(std::string_view) override {}
  void look_at_keyboard(KeyboardLook) override {}
  void pause_briefly() override {}
  bool console_is_interactive() override { return false; }
  void restore_start_mode() override {}
};

}  // namespace vp::testing_support
