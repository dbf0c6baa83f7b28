/*
 * Chooses the destination from the display mode at each call, so output follows a mode change
 * without any state kept here, and echoes the same text to the host.
 */
#include "program/console.h"

namespace vp {

void Console::write(std::string_view text) {
  if (display_.graphics.graphics_mode()) {
    for (const char character : text) {
      display_.text.write_character(static_cast<std::uint8_t>(character), colour);
    }
  } else {
    platform_.write_text_screen(text);
  }
  platform_.echo_console(text);
}

void Console::new_line() {
  if (display_.graphics.graphics_mode()) {
    display_.text.end_line();
  } else {
    platform_.write_text_screen("\n");
  }
  platform_.echo_console("\n");
}

}  // namespace vp
