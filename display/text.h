#pragma once

#include <cstdint>
#include <string_view>

#include "display/frame_buffer.h"
#include "display/text_state.h"

namespace vp {

// The text grid: 80 x 25 cells of 8 x 14 pixels covering the whole screen.
inline constexpr int text_columns = 80, text_rows = 25;

// Text is drawn into the picture itself, at fixed cells that no viewport or
// world window moves or clips. Rows 1 to 24 scroll; row 25 stays put.
class Text {
 public:
  Text(FrameBuffer& frame_buffer, TextState& text_state);

  // Rows 1..25, columns 1..80; anything else is an illegal function call and
  // leaves the cursor where it was.
  void locate_text(std::int16_t row, std::int16_t column);
  // Colours 0..15; anything else is an illegal function call and leaves the
  // colour as it was. The graphics services draw in this colour when a call
  // names none.
  void set_text_colour(std::int16_t colour);
  // Draws text from the cursor on in text_colour, then ends the line. A text
  // that fits in the rest of the row is never split across rows.
  void print_line(std::string_view text);
  // The console's path: one character at the cursor in the given colour,
  // continuing on the next row when the current one is full.
  void write_character(std::uint8_t code, std::uint8_t colour);
  // To column 1 of the next row, scrolling when the cursor is on row 24 or 25.
  void end_line();

  const TextState& state() const { return text_state_; }

 private:
  void draw_character(std::uint8_t code, std::uint8_t colour);
  void scroll_up();

  FrameBuffer& frame_buffer_;
  TextState& text_state_;
};

}  // namespace vp
