#pragma once

#include <cstdint>
#include <string_view>

#include "display/display.h"

namespace vp {

// Where reports, "*Break*" and the prompt are written: over whatever the
// screen shows, from text_cursor on, character by character. In the graphics
// mode that is the text layer (in a colour of its own, not text_colour); in
// the start-up text mode it is the host's text screen. Every character also
// goes to the host's transcript.
class Console {
 public:
  static constexpr std::uint8_t colour = 7;

  Console(Display& display, Platform& platform) : display_(display), platform_(platform) {}

  void write(std::string_view text);
  void new_line();

 private:
  Display& display_;
  Platform& platform_;
};

}  // namespace vp
