#include "host/core/text_readback.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "display/font_8x14.h"

namespace vp {
namespace {

// Cells are drawn straight from the font, independently of the text layer.
void draw_glyph(FrameBuffer& picture, int row, int column, char character, std::uint8_t ink,
                std::uint8_t paper = 0) {
  const Glyph& glyph = glyph_for(static_cast<std::uint8_t>(character));
  for (int y = 0; y < glyph_height; ++y) {
    for (int x = 0; x < glyph_width; ++x) {
      const bool lit = (glyph[static_cast<std::size_t>(y)] & (0x80u >> x)) != 0;
      picture.set((column - 1) * 8 + x, (row - 1) * 14 + y, lit ? ink : paper);
    }
  }
}

void fill_cell(FrameBuffer& picture, int row, int column, std::uint8_t colour) {
  for (int y = 0; y < 14; ++y) {
    for (int x = 0; x < 8; ++x) picture.set((column - 1) * 8 + x, (row - 1) * 14 + y, colour);
  }
}

// The read-back as 51 lines, so that a failure shows the line at fault.
std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1) {
    lines.push_back(text.substr(start, end - start));
  }
  EXPECT_EQ(start, text.size()) << "the last line does not end with a new line";
  return lines;
}

TEST(TextReadback, ABlackScreenIsBlanksAndDots) {
  const std::vector<std::string> lines = lines_of(text_readback(FrameBuffer{}));
  ASSERT_EQ(lines.size(), 51u);
  for (int row = 0; row < 25; ++row) {
    EXPECT_EQ(lines[static_cast<std::size_t>(row)], std::string(80, ' '));
    EXPECT_EQ(lines[static_cast<std::size_t>(26 + row)], std::string(80, '.'));
  }
  EXPECT_EQ(lines[25], "");
}

TEST(TextReadback, ReadsCharactersAndColoursAndMarksWhatIsNoText) {
  FrameBuffer picture;
  // Row 1: "Hi" in two colours, a blank, then "A" in colour 0 on light blue
  // (a glyph, but not on colour 0).
  draw_glyph(picture, 1, 1, 'H', 14);
  draw_glyph(picture, 1, 2, 'i', 3);
  draw_glyph(picture, 1, 4, 'A', 0, 9);
  // Row 3 from column 78: a character on another background than 0, a solid
  // cell, and the last cell of the row in colour 15.
  draw_glyph(picture, 3, 78, 'x', 12, 11);
  fill_cell(picture, 3, 79, 9);
  draw_glyph(picture, 3, 80, '~', 15);
  // Row 25: a graphics-only cell (one diagonal line), then "7".
  for (int i = 0; i < 8; ++i) picture.set(i, 24 * 14 + i, 8);
  draw_glyph(picture, 25, 2, '7', 10);
  // A glyph with one pixel of another colour is no longer a character.
  draw_glyph(picture, 12, 40, 'M', 13);
  picture.set(39 * 8 + 1, 11 * 14 + 5, 2);

  const std::vector<std::string> lines = lines_of(text_readback(picture));
  ASSERT_EQ(lines.size(), 51u);
  const std::string shade = "░";
  EXPECT_EQ(lines[0], "Hi " + shade + std::string(76, ' '));
  EXPECT_EQ(lines[26], "E3" + std::string(78, '.'));
  EXPECT_EQ(lines[2], std::string(77, ' ') + shade + shade + "~");
  EXPECT_EQ(lines[28], std::string(79, '.') + 'F');
  EXPECT_EQ(lines[11], std::string(39, ' ') + shade + std::string(40, ' '));
  EXPECT_EQ(lines[37], std::string(80, '.'));
  EXPECT_EQ(lines[24], shade + "7" + std::string(78, ' '));
  EXPECT_EQ(lines[50], ".A" + std::string(78, '.'));
  EXPECT_EQ(lines[1], std::string(80, ' '));
  EXPECT_EQ(lines[25], "");
}

}  // namespace
}  // namespace vp
