/*
 * Reads each cell back by reducing its pixels to one colour and a bit pattern, then looking the
 * pattern up among the font's glyphs. Characters and colours are gathered in two texts side by
 * side and joined at the end.
 */
#include "host/core/text_readback.h"

#include <cstdint>
#include <optional>

#include "display/font_8x14.h"
#include "display/text.h"

namespace vp {

namespace {

struct ReadCell {
  std::string shown;
  char colour_digit;
};

const ReadCell blank_cell{" ", '.'};
const ReadCell unreadable_cell{"░", '.'};

// The cell's pixels of one colour, as a glyph's bit rows; nullopt when the
// cell holds pixels of two colours other than 0.
std::optional<Glyph> single_colour_pattern(const FrameBuffer& frame_buffer, int row, int column,
                                           std::uint8_t& colour) {
  Glyph pattern{};
  colour = 0;
  for (int y = 0; y < glyph_height; ++y) {
    for (int x = 0; x < glyph_width; ++x) {
      // Rows and columns count from 0 here, not from 1 as the text cursor's do.
      const std::uint8_t pixel = frame_buffer.at(column * glyph_width + x, row * glyph_height + y);
      if (pixel == 0) continue;
      // While colour is 0 no lit pixel has been met; the first one sets the colour that the rest
      // must match.
      if (colour != 0 && pixel != colour) return std::nullopt;
      colour = pixel;
      pattern[static_cast<std::size_t>(y)] |= static_cast<std::uint8_t>(0x80u >> x);
    }
  }
  return pattern;
}

std::optional<char> character_drawn_as(const Glyph& pattern) {
  // The space is left out because a cell without lit pixels is taken as blank before this search.
  for (int code = 33; code <= 126; ++code) {
    if (glyph_for(static_cast<std::uint8_t>(code)) == pattern) return static_cast<char>(code);
  }
  return std::nullopt;
}

ReadCell read_cell(const FrameBuffer& frame_buffer, int row, int column) {
  std::uint8_t colour = 0;
  const auto pattern = single_colour_pattern(frame_buffer, row, column, colour);
  if (!pattern) return unreadable_cell;
  if (colour == 0) return blank_cell;
  const auto character = character_drawn_as(*pattern);
  if (!character) return unreadable_cell;
  // Colour 10 gives 'A'; the index needs a colour of at most 15.
  return {std::string(1, *character), "0123456789ABCDEF"[colour]};
}

}  // namespace

std::string text_readback(const FrameBuffer& frame_buffer) {
  std::string characters, colours;
  for (int row = 0; row < text_rows; ++row) {
    for (int column = 0; column < text_columns; ++column) {
      const ReadCell cell = read_cell(frame_buffer, row, column);
      characters += cell.shown;
      colours += cell.colour_digit;
    }
    characters += '\n';
    colours += '\n';
  }
  return characters + "\n" + colours;
}

}  // namespace vp
