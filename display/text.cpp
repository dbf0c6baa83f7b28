#include "display/text.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "base/run_error.h"
#include "display/font_8x14.h"

namespace vp {
namespace {

constexpr int full_row_column = text_columns + 1;
constexpr int last_scrolled_row = 24;
constexpr std::uint8_t colour_count = 16;

// Each glyph row byte spread over the eight pixels it covers, 0xFF where a
// pixel is lit. A row is then drawn by one AND with the colour repeated in
// every byte and one eight-byte store, where a test and a store a pixel cost
// the readout most of its frame time. Bytes, not a word, so that the table
// means the same pixels on a machine of either byte order.
using RowMask = std::array<std::uint8_t, glyph_width>;

constexpr auto row_masks = [] {
  std::array<RowMask, 256> masks{};
  for (unsigned bits = 0; bits < masks.size(); ++bits) {
    for (unsigned x = 0; x < glyph_width; ++x) {
      masks[bits][x] = (bits & (0x80u >> x)) != 0 ? 0xFF : 0x00;
    }
  }
  return masks;
}();

constexpr int cell_left(int column) {
  return glyph_width * (column - 1);
}
constexpr int cell_top(int row) {
  return glyph_height * (row - 1);
}

}  // namespace

Text::Text(FrameBuffer& frame_buffer, TextState& text_state)
    : frame_buffer_(frame_buffer), text_state_(text_state) {}

void Text::locate_text(std::int16_t row, std::int16_t column) {
  if (row < 1 || row > text_rows || column < 1 || column > text_columns) {
    run_error(ErrorCode::illegal_function_call);
  }
  text_state_.text_cursor = {row, column};
}

void Text::set_text_colour(std::int16_t colour) {
  if (colour < 0 || colour >= colour_count) run_error(ErrorCode::illegal_function_call);
  text_state_.text_colour = static_cast<std::uint8_t>(colour);
}

void Text::print_line(std::string_view text) {
  const int column = text_state_.text_cursor.column;
  const bool fits_in_row = text.size() <= static_cast<std::size_t>(full_row_column - column);
  if (!fits_in_row && column > 1) end_line();
  for (const char character : text) {
    write_character(static_cast<std::uint8_t>(character), text_state_.text_colour);
  }
  end_line();
}

void Text::write_character(std::uint8_t code, std::uint8_t colour) {
  if (text_state_.text_cursor.column == full_row_column) end_line();
  draw_character(code, colour);
  ++text_state_.text_cursor.column;
}

void Text::end_line() {
  TextCursor& cursor = text_state_.text_cursor;
  cursor.column = 1;
  if (cursor.row < last_scrolled_row) {
    ++cursor.row;
  } else {
    scroll_up();
    cursor.row = last_scrolled_row;
  }
}

// The glyph's pixels take the colour and the rest of the cell colour 0, so a
// character always replaces whatever stood in its cell, blanks included.
void Text::draw_character(std::uint8_t code, std::uint8_t colour) {
  static_assert(sizeof(RowMask) == sizeof(std::uint64_t));
  const std::uint64_t colour_in_every_byte = 0x0101'0101'0101'0101u * colour;
  const std::span<std::uint8_t> pixels = frame_buffer_.writable_pixels();
  auto place = static_cast<std::size_t>(cell_top(text_state_.text_cursor.row) * screen_width +
                                        cell_left(text_state_.text_cursor.column));
  for (const std::uint8_t bits : glyph_for(code)) {
    std::uint64_t row;
    std::memcpy(&row, row_masks[bits].data(), sizeof row);
    row &= colour_in_every_byte;
    std::memcpy(pixels.subspan(place, glyph_width).data(), &row, sizeof row);
    place += screen_width;
  }
}

// Moves rows 2..24 up by one row across the full width, whatever they show,
// graphics included; row 1 is lost, row 24 is left empty, row 25 is not touched.
void Text::scroll_up() {
  const int first_kept_y = cell_top(2);
  const int blank_row_y = cell_top(last_scrolled_row);
  for (int y = 0; y < blank_row_y; ++y) {
    const auto source = frame_buffer_.row(y + first_kept_y);
    std::copy(source.begin(), source.end(), frame_buffer_.row(y).begin());
  }
  for (int y = blank_row_y; y < blank_row_y + glyph_height; ++y) {
    // Not ranges::fill: the web page's compiler lacks it.
    const auto row = frame_buffer_.row(y);
    std::fill(row.begin(), row.end(), std::uint8_t{0});
  }
}

}  // namespace vp
