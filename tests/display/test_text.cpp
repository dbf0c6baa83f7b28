/*
 * Checks text output by building the expected picture separately and comparing it with the real
 * frame pixel by pixel. Most tests start from a light-blue screen, position and print through
 * Text, paint the same cells with paint_cell, and then compare frames and cursor. Rows and columns
 * count from 1, and a cell is 8 pixels wide and 14 high. paint_cell takes its shapes from
 * glyph_for, so one test compares a letter with a hand-drawn pattern instead. The remaining tests
 * cover scrolling, the delayed move to the next row, and refused arguments.
 */
#include "display/text.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/run_error.h"
#include "display/font_8x14.h"

namespace vp {
namespace {

// This is neither the cleared colour 0 nor, outside the test that runs through all the colours, a
// colour that text is drawn in, so an untouched pixel can be told from a drawn one.
constexpr std::uint8_t light_blue = 9;

// Paints one cell the plain way, as the expected picture of a test.
void paint_cell(FrameBuffer& frame, int row, int column, std::uint8_t code, std::uint8_t colour) {
  const Glyph& glyph = glyph_for(code);
  for (int y = 0; y < glyph_height; ++y) {
    for (int x = 0; x < glyph_width; ++x) {
      // The highest bit of a glyph row is its leftmost pixel: x = 0 tests 0x80 and x = 7 tests
      // 0x01.
      const bool lit = (glyph[static_cast<std::size_t>(y)] & (0x80u >> x)) != 0;
      // Unlit pixels are written as 0 and not skipped, because a character replaces its whole
      // cell. Row 9, column 2 starts at x 8, y 112.
      frame.set(8 * (column - 1) + x, 14 * (row - 1) + y, lit ? colour : std::uint8_t{0});
    }
  }
}

// The frame after rows 2..24 have moved up one row and row 24 has been emptied.
std::unique_ptr<FrameBuffer> scrolled_once(const FrameBuffer& before) {
  auto after = std::make_unique<FrameBuffer>(before);
  for (int y = 0; y < 336; ++y) {
    for (int x = 0; x < screen_width; ++x) after->set(x, y, y < 322 ? before.at(x, y + 14) : 0);
  }
  return after;
}

std::unique_ptr<FrameBuffer> light_blue_screen() {
  auto frame = std::make_unique<FrameBuffer>();
  frame->fill(light_blue);
  return frame;
}

// Every pixel, so that one stray pixel anywhere on the screen fails the test.
void expect_same_frame(const FrameBuffer& expected, const FrameBuffer& actual) {
  int differences = 0;
  for (int y = 0; y < screen_height; ++y) {
    for (int x = 0; x < screen_width; ++x) {
      if (expected.at(x, y) == actual.at(x, y)) continue;
      // Only the first difference is described, and the total follows at the end, so a badly wrong
      // frame does not flood the log.
      if (differences++ == 0) {
        ADD_FAILURE() << "first difference at x " << x << ", y " << y << ": expected colour "
                      << int{expected.at(x, y)} << ", got " << int{actual.at(x, y)};
      }
    }
  }
  EXPECT_EQ(differences, 0);
}

// A text whose characters all differ from their neighbours, so that a
// character drawn one cell off shows.
std::string sample_text(int length) {
  std::string text;
  // The codes run from '!' (33) to '~' (126) and repeat after 94. Since a row holds 80 characters,
  // text placed exactly one row off does not match either.
  for (int index = 0; index < length; ++index) text += static_cast<char>('!' + index % 94);
  return text;
}

// text refers to the frame and the state, so both are declared before it. Tests that set no colour
// rely on the default text colour of 15.
class TextTest : public ::testing::Test {
 protected:
  std::unique_ptr<FrameBuffer> frame = light_blue_screen();
  TextState text_state;
  Text text{*frame, text_state};
};

TEST_F(TextTest, PanelLineIsASolidBoxOfItsCellsAndNothingElse) {
  const std::string line = "While animation is   ";
  text.set_text_colour(13);
  text.locate_text(9, 2);
  text.print_line(line);

  for (int y = 0; y < screen_height; ++y) {
    for (int x = 0; x < screen_width; ++x) {
      // The line has 21 characters, three of them trailing blanks. From column 2 they cover 21 * 8
      // = 168 pixels, x 8 to 175, so the trailing blanks must be cleared as well.
      const bool in_box = x >= 8 && x <= 175 && y >= 112 && y <= 125;
      const std::uint8_t colour = frame->at(x, y);
      if (in_box) {
        ASSERT_TRUE(colour == 0 || colour == 13) << "x " << x << ", y " << y;
      } else {
        ASSERT_EQ(colour, light_blue) << "x " << x << ", y " << y;
      }
    }
  }
  auto expected = light_blue_screen();
  for (std::size_t index = 0; index < line.size(); ++index) {
    paint_cell(*expected, 9, 2 + static_cast<int>(index), static_cast<std::uint8_t>(line[index]),
               13);
  }
  expect_same_frame(*expected, *frame);
  EXPECT_EQ(text.state().text_cursor, (TextCursor{10, 1}));
}

TEST_F(TextTest, DrawsTheGlyphInItsColourAndClearsTheRestOfTheCell) {
  // The pattern is written out by hand so that a wrong entry in the glyph table cannot hide by
  // appearing in both pictures.
  constexpr std::array<const char*, glyph_height> letter_a = {
      "........", "........", "...#....", "..#.#...", ".#...#..", "#.....#.", "#.....#.",
      "#######.", "#.....#.", "#.....#.", "#.....#.", "........", "........", "........"};
  text.set_text_colour(10);
  text.locate_text(2, 3);
  text.print_line("A");

  for (int y = 0; y < screen_height; ++y) {
    for (int x = 0; x < screen_width; ++x) {
      const bool in_cell = x >= 16 && x < 24 && y >= 14 && y < 28;
      const std::uint8_t expected =
          !in_cell ? light_blue
                   : (letter_a[static_cast<std::size_t>(y - 14)][x - 16] == '#' ? 10 : 0);
      ASSERT_EQ(frame->at(x, y), expected) << "x " << x << ", y " << y;
    }
  }
}

struct Segment {
  int row, first_column, length;
};

// drawn lists the stretches of cells in the order the characters fill them, and their lengths must
// add up to length. name becomes part of the test's name, so it may hold only letters, digits and
// underscores.
struct PlacementCase {
  const char* name;
  std::int16_t row, column;
  int length;
  std::vector<Segment> drawn;
  TextCursor cursor_after;
};

class PrintLinePlacement : public TextTest, public ::testing::WithParamInterface<PlacementCase> {};

TEST_P(PrintLinePlacement, PlacesEveryCharacterAndEndsTheLineOnce) {
  const PlacementCase& example = GetParam();
  const std::string line = sample_text(example.length);
  text.locate_text(example.row, example.column);
  text.print_line(line);

  auto expected = light_blue_screen();
  std::size_t next = 0;
  for (const Segment& segment : example.drawn) {
    for (int offset = 0; offset < segment.length; ++offset) {
      // next runs on from one segment to the next. at() throws if the segments ask for more
      // characters than the line has, and the check after the loop catches segments that ask for
      // fewer.
      paint_cell(*expected, segment.row, segment.first_column + offset,
                 static_cast<std::uint8_t>(line.at(next++)), 15);
    }
  }
  EXPECT_EQ(next, line.size());
  expect_same_frame(*expected, *frame);
  EXPECT_EQ(text.state().text_cursor, example.cursor_after);
}

// Columns 60 to 80 hold 21 characters, so 21 fit there and 30 move to the next row as a whole. A
// line of 81 at column 1 stays, as a new row would give it no more room. The 170 characters split
// into 80, 80 and 10.
INSTANTIATE_TEST_SUITE_P(
    Text, PrintLinePlacement,
    ::testing::Values(
        PlacementCase{"EightyCharactersFillTheRowAndEndItOnce", 5, 1, 80, {{5, 1, 80}}, {6, 1}},
        PlacementCase{"ThirtyFromColumnSixtyStartTheNextRow", 5, 60, 30, {{6, 1, 30}}, {7, 1}},
        PlacementCase{"TwentyOneFromColumnSixtyFitExactly", 5, 60, 21, {{5, 60, 21}}, {6, 1}},
        PlacementCase{"EmptyLineOnlyMovesTheCursor", 5, 10, 0, {}, {6, 1}},
        PlacementCase{
            "TooLongFromColumnOneStaysThereAndWraps", 5, 1, 81, {{5, 1, 80}, {6, 1, 1}}, {7, 1}},
        PlacementCase{"LongerThanARowStartsAtColumnOneAndWrapsEveryEighty",
                      5,
                      10,
                      170,
                      {{6, 1, 80}, {7, 1, 80}, {8, 1, 10}},
                      {9, 1}}),
    [](const ::testing::TestParamInfo<PlacementCase>& example) {
      return std::string(example.param.name);
    });

class PrintLineScrolling : public TextTest, public ::testing::WithParamInterface<std::int16_t> {};

// Text and graphics alike move up; row 25 lies outside the scrolling rows.
TEST_P(PrintLineScrolling, ScrollsRowsTwoToTwentyFourUpAndStaysOnRowTwentyFour) {
  const std::int16_t row = GetParam();
  for (int y = 0; y < screen_height; ++y) {
    for (int x = 0; x < screen_width; ++x) {
      // Moving down 14 lines changes the colour number by 42, which is 10 modulo 16, so a picture
      // that failed to scroll cannot match the expected one.
      frame->set(x, y, static_cast<std::uint8_t>((x / 5 + y * 3) % 16));
    }
  }
  auto expected = std::make_unique<FrameBuffer>(*frame);
  paint_cell(*expected, row, 1, 'A', 15);
  paint_cell(*expected, row, 2, 'B', 15);
  // The text is painted before the scroll. Printed on row 24 it therefore ends up on row 23, while
  // text printed on row 25 stays where it is.
  expected = scrolled_once(*expected);

  text.locate_text(row, 1);
  text.print_line("AB");

  expect_same_frame(*expected, *frame);
  EXPECT_EQ(text.state().text_cursor, (TextCursor{24, 1}));
}

INSTANTIATE_TEST_SUITE_P(Text, PrintLineScrolling, ::testing::Values(24, 25));

TEST_F(TextTest, ElevenBlanksWipeTheReadout) {
  text.set_text_colour(14);
  text.locate_text(3, 6);
  text.print_line(" 0.55 ");
  // print_line has moved the cursor to the next row, so it must be put back before the blanks can
  // cover the readout.
  text.locate_text(3, 6);
  text.print_line("           ");

  auto expected = light_blue_screen();
  for (int y = 28; y <= 41; ++y) {
    // Eleven cells from column 6 cover x 40 to 127, which is more than the six cells that the
    // readout used.
    for (int x = 40; x <= 127; ++x) expected->set(x, y, 0);
  }
  expect_same_frame(*expected, *frame);
}

// Every code in every colour, each over whatever stood in its cell (the
// light-blue screen, or an earlier glyph), so that a pixel drawn wrong for
// any row pattern or colour shows.
TEST_F(TextTest, EveryCodeInEveryColourReplacesItsCellExactly) {
  auto expected = light_blue_screen();
  for (int code = 0; code < 256; ++code) {
    for (std::uint8_t colour = 0; colour < 16; ++colour) {
      const int cell = 16 * code + colour;
      // Cells fill rows 1 to 24 and then start again at the top, so cell 1920 lands on row 1,
      // column 1 over an earlier glyph. Row 25 is not used.
      const int row = 1 + cell / 80 % 24, column = 1 + cell % 80;
      text.locate_text(static_cast<std::int16_t>(row), static_cast<std::int16_t>(column));
      text.write_character(static_cast<std::uint8_t>(code), colour);
      paint_cell(*expected, row, column, static_cast<std::uint8_t>(code), colour);
      // Comparing whole frames is slow, so it is done once per full screen of 1920 cells. The 4096
      // cells make two full screens and 256 more, which the comparison after the loops covers.
      if (cell % (80 * 24) == 80 * 24 - 1) {
        expect_same_frame(*expected, *frame);
        if (HasFailure()) return;
      }
    }
  }
  expect_same_frame(*expected, *frame);
}

TEST_F(TextTest, ControlCodesAndHighCodesDrawThePlaceholder) {
  text.locate_text(4, 1);
  // The newline must be drawn like the other codes and not end the line, so the cursor moves down
  // only one row.
  text.print_line(std::string{'\a', '\n', '\x7f', '\xff'});

  auto expected = light_blue_screen();
  for (int column = 1; column <= 4; ++column) paint_cell(*expected, 4, column, 0, 15);
  expect_same_frame(*expected, *frame);
  EXPECT_EQ(text.state().text_cursor, (TextCursor{5, 1}));
}

TEST_F(TextTest, WriteCharacterUsesItsOwnColourAndContinuesOnTheNextRow) {
  text.locate_text(2, 80);
  text.write_character('X', 12);
  // Column 81 means that the row is full but not yet left. The move to the next row happens only
  // when another character comes, so 'Y' lands on row 3, column 1.
  EXPECT_EQ(text.state().text_cursor, (TextCursor{2, 81}));
  text.write_character('Y', 12);
  EXPECT_EQ(text.state().text_cursor, (TextCursor{3, 2}));

  auto expected = light_blue_screen();
  paint_cell(*expected, 2, 80, 'X', 12);
  paint_cell(*expected, 3, 1, 'Y', 12);
  expect_same_frame(*expected, *frame);
  // The colour passed to write_character applies to that character alone and leaves the current
  // text colour as it was.
  EXPECT_EQ(text.state().text_colour, 15);
}

// An exception of another type is not caught here; it reaches GoogleTest, which reports the test
// as failed.
void expect_illegal_function_call(const std::function<void()>& operation) {
  try {
    operation();
    ADD_FAILURE() << "no run-time error";
  } catch (const RunError& error) {
    EXPECT_EQ(error.code(), ErrorCode::illegal_function_call);
  }
}

TEST_F(TextTest, LocateTextRefusesCellsOffTheGridAndKeepsTheCursor) {
  text.locate_text(7, 9);
  // The pairs step just past each edge of the 25 by 80 grid and also try negative and very large
  // values. Column 81 is refused here even though the cursor can stand there after a write.
  const std::array<std::array<std::int16_t, 2>, 6> refused = {
      {{26, 1}, {0, 5}, {5, 0}, {5, 81}, {-1, -1}, {32767, 1}}};
  for (const auto& [row, column] : refused) {
    SCOPED_TRACE(::testing::Message() << "row " << row << ", column " << column);
    expect_illegal_function_call([&] { text.locate_text(row, column); });
    EXPECT_EQ(text.state().text_cursor, (TextCursor{7, 9}));
  }
  for (const auto& [row, column] : {std::array<std::int16_t, 2>{25, 1}, {1, 80}, {24, 80}}) {
    text.locate_text(row, column);
    EXPECT_EQ(text.state().text_cursor, (TextCursor{row, column}));
  }
}

TEST_F(TextTest, SetTextColourRefusesNonColoursAndKeepsTheColour) {
  text.set_text_colour(0);
  EXPECT_EQ(text.state().text_colour, 0);
  // 256 would become 0 if cut to eight bits, so the range has to be checked on the full value
  // before it is narrowed.
  for (const std::int16_t colour : std::array<std::int16_t, 4>{16, -1, 255, 256}) {
    SCOPED_TRACE(::testing::Message() << "colour " << colour);
    expect_illegal_function_call([&] { text.set_text_colour(colour); });
    EXPECT_EQ(text.state().text_colour, 0);
  }
  text.set_text_colour(15);
  EXPECT_EQ(text.state().text_colour, 15);
}

}  // namespace
}  // namespace vp
