/*
 * Draws a string glyph by glyph, turning the set bits of each visible row into pixels.
 */
#include "display/label.h"

#include "display/font_8x14.h"

namespace vp {

void draw_label(FrameBuffer& frame_buffer, int left, int top, std::string_view text,
                std::uint8_t colour) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    // Without the cast, codes above 127 would be negative where char is signed.
    const Glyph& glyph = glyph_for(static_cast<std::uint8_t>(text[i]));
    const int cell_left = left + glyph_width * static_cast<int>(i);
    for (int row = 0; row < glyph_height; ++row) {
      const int y = top + row;
      if (y < 0 || y >= screen_height) continue;
      const unsigned bits = glyph[static_cast<std::size_t>(row)];
      for (int column = 0; column < glyph_width; ++column) {
        const int x = cell_left + column;
        // The high bit is leftmost: column 0 tests 0x80, column 2 tests 0x20.
        if ((bits & (0x80u >> column)) != 0 && x >= 0 && x < screen_width) {
          frame_buffer.set(x, y, colour);
        }
      }
    }
  }
}

}  // namespace vp
