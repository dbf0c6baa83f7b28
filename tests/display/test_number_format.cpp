/*
 * Checks the text of single-precision numbers in three ways: against a table of exact strings,
 * against a reference formatter over a wide sweep of values, and, once printed, pixel by pixel
 * against print_line given the same text. Values are written as bit patterns and turned into
 * floats with std::bit_cast, which fixes the exact single and can express negative zero and the
 * different not-a-numbers. The sweep runs on several threads that only record disagreements; the
 * main thread reports them after all have finished.
 */
#include "display/number_format.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "display/text.h"
#include "tests/display/reference_number_text.h"

namespace vp {
namespace {

// The input is the bit pattern, not a decimal, because neighbouring singles can differ in form:
// 0x4B18967F prints as 9999999 and the next one, 0x4B189680, as 1E+07.
struct Case {
  std::uint32_t bits;
  std::string_view text;
  std::string_view why;
};

// Texts without the trailing blank, which print_number_line adds.
constexpr Case cases[] = {
    // How A moves from its starting value, up to the clamp and down again.
    {0x3E80'0000, " .25", "0.25, the starting value"},
    {0x3E81'47AE, " .2525", "0.2524999976, nearest to 0.2525"},
    {0x3E82'92A3, " .255025", "0.2550249994, nearest to 0.255025"},
    {0x3E83'E0E7, " .2575752", "0.2575752437, eighth digit 4 dropped"},
    {0x3F0C'7712, " .5486919", "0.5486918688, eighth digit 6 rounds up"},
    {0x3F0C'CCCD, " .55", "0.5500000119, the clamped value"},
    {0x3F0B'645A, " .5445", "0.5444999933"},
    {0x3F0B'67EC, " .5445545", "0.5445544720"},
    {0x3DCC'F9EC, " .1000861", "0.1000860631"},
    {0x3DCA'F261, " 9.909511E-02", "0.09909511358: eight places after the point"},
    {0x3C49'85F0, " .0123", "0.01229999959: few digits stay plain"},
    {0x3C48'E6D8, " 1.226207E-02", "0.01226206869"},
    {0x3C23'AD19, " .00999", "0.009990000166"},
    {0x3C23'048A, " 9.949813E-03", "0.009949812666"},
    {0x3A83'126F, " .001", "0.001000000047"},
    {0x3A82'F1CF, " 9.990277E-04", "0.0009990277467"},
    {0x3727'C5AC, " .00001", "9.999999747e-6"},
    {0x3727'4D56, " 9.971982E-06", "9.971981854e-6"},
    {0x1E3C'E508, " 1E-20", "9.999999683e-21: carry through seven nines"},
    {0x1E3C'9663, " 9.983736E-21", "9.983736375e-21"},
    // Signs and zeros.
    {0x0000'0000, " 0", "zero"},
    {0x8000'0000, " 0", "negative zero has no minus"},
    {0xBE80'0000, "-.25", "the minus takes the sign place"},
    // The edges of the plain form.
    {0x3F80'0000, " 1", "1"},
    {0x3FC0'0000, " 1.5", "1.5"},
    {0x4996'B438, " 1234567", "seven places before the point"},
    {0x4B18'967F, " 9999999", "9999999"},
    {0x4B18'9680, " 1E+07", "eight places: one digit, no point"},
    {0x4B3C'614E, " 1.234568E+07", "12345678"},
    {0x3DCC'CCCD, " .1", "0.1000000015"},
    {0x3DCC'CCBF, " .0999999", "nearest to 0.0999999: seven places after the point"},
    {0x3DCC'CCCB, " 9.999999E-02", "nearest to 0.09999999: eight places"},
    {0x33D6'BF95, " .0000001", "nearest to 1e-7"},
    {0x3421'0FB0, " 1.5E-07", "nearest to 1.5e-7"},
    {0x322B'CC77, " 1E-08", "nearest to 1e-8"},
    // The eighth-digit rule.
    {0x3E82'0000, " .2539063", "0.25390625: a final 5 rounds up, no ties to even"},
    {0x3C23'D70A, " .01", "0.009999999776: the carry moves the point"},
    {0x614D'E861, " 2.373954E+20",
     "237395449999999893504: sixteen digits end in 4 and 9s, so the eighth digit stays 4"},
    // The ends of the range.
    {0x7F7F'FFFF, " 3.402823E+38", "the largest single"},
    {0x0000'0001, " 1.401298E-45", "the smallest subnormal"},
    {0x8080'0000, "-1.175494E-38", "the smallest negative normal"},
    // Values that are not finite.
    {0x7F80'0000, " 1.#INF", "infinity"},
    {0xFF80'0000, "-1.#INF", "negative infinity"},
    {0x7FC0'0000, " 1.#NAN", "quiet not-a-number, sign clear"},
    {0xFFC0'0000, "-1.#IND", "the default not-a-number"},
    {0xFFC0'0001, "-1.#NAN", "a quiet not-a-number with a payload"},
    {0x7F80'0001, " 1.#NAN", "a signalling not-a-number reads as a quiet one"},
};

TEST(FormatNumber, GivesTheTextOfEachValue) {
  for (const Case& c : cases) {
    EXPECT_EQ(format_number(std::bit_cast<float>(c.bits)).text(), c.text)
        << std::hex << "bits 0x" << c.bits << ": " << c.why;
  }
}

// The bits of the first value whose text differs from the reference's, if any.
std::optional<std::uint32_t> first_disagreement(std::uint32_t exponent) {
  for (std::uint32_t i = 0; i < 4096; ++i) {
    // The multiplier is odd, so the 4096 values of i give 4096 different fractions. i = 0 gives
    // fraction 0: zero for exponent 0, infinity for exponent 255, and otherwise an exact power of
    // two.
    const std::uint32_t fraction = (i * 2654435761u) & 0x007F'FFFF;
    // Odd i gives a negative value. For exponent 127 and i = 1 the fraction is 0x3779B1 and the
    // bits are 0xBFB779B1.
    const std::uint32_t bits = ((i & 1) << 31) | (exponent << 23) | fraction;
    const float value = std::bit_cast<float>(bits);
    if (format_number(value).text() != reference::number_text(value)) return bits;
  }
  return std::nullopt;
}

TEST(FormatNumber, AgreesWithThePrintfReferenceAcrossEveryExponent) {
  // Every exponent field, subnormals and non-finite values included, with
  // 4096 fractions each spread by a multiplicative hash, both signs: about a
  // million values, shared out over the cores.
  constexpr std::uint32_t exponents = 256;
  // One slot per exponent, written only by the worker that owns that exponent, so the threads need
  // no lock.
  std::array<std::optional<std::uint32_t>, exponents> disagreements;
  // hardware_concurrency may return 0 when the number is not known; without the max no worker
  // would start and the test would pass having compared nothing.
  const unsigned workers = std::max(1u, std::thread::hardware_concurrency());
  std::vector<std::jthread> pool;
  for (unsigned worker = 0; worker < workers; ++worker) {
    pool.emplace_back([&disagreements, worker, workers] {
      // Workers step through the exponents in strides: of 8 workers, number 3 takes 3, 11, 19 and
      // so on up to 251. Should there be more workers than exponents, the surplus ones do nothing.
      for (std::uint32_t exponent = worker; exponent < exponents; exponent += workers) {
        disagreements[exponent] = first_disagreement(exponent);
      }
    });
  }
  // Destroying a jthread joins it, so clearing the pool waits for all workers. This must come
  // before the slots are read.
  pool.clear();
  for (const auto& bits : disagreements) {
    if (!bits) continue;
    const float value = std::bit_cast<float>(*bits);
    ADD_FAILURE() << std::hex << "bits 0x" << *bits << ": format_number gives \""
                  << format_number(value).text() << "\", the reference \""
                  << reference::number_text(value) << "\"";
  }
}

// The number is printed from row 3 at column. text_at is the cell where its first character must
// land, and cursor_after is where the next print would begin.
struct Placement {
  std::int16_t column;
  std::uint32_t bits;
  std::string_view line;  // what print_line would be given
  TextCursor text_at;
  TextCursor cursor_after;
};

// The member order matters: text is built from *frame and state, so both must exist before it.
struct PrintedFrame {
  std::unique_ptr<FrameBuffer> frame = std::make_unique<FrameBuffer>();
  TextState state;
  Text text{*frame, state};

  explicit PrintedFrame(std::int16_t column) {
    // Neither the fill colour 9 nor the text colour 14 is 0, so a cell's drawn background can be
    // told from pixels that were never touched.
    frame->fill(9);
    text.set_text_colour(14);
    text.locate_text(3, column);
  }
};

TEST(PrintNumberLine, PlacesSignBodyAndOneBlankAsPrintLineWould) {
  // With its blank the longer text has 14 characters: from column 67 it ends exactly in column 80,
  // and from column 68 it would need column 81, so all of it moves to row 4, column 1.
  const Placement placements[] = {
      {6, 0x3E80'0000, " .25 ", {3, 6}, {4, 1}},
      {67, 0x3DCA'F261, " 9.909511E-02 ", {3, 67}, {4, 1}},  // ends in column 80
      {68, 0x3DCA'F261, " 9.909511E-02 ", {4, 1}, {5, 1}},   // the blank does not fit
  };
  for (const Placement& p : placements) {
    PrintedFrame number(p.column);
    print_number_line(number.text, std::bit_cast<float>(p.bits));
    PrintedFrame line(p.column);
    line.text.print_line(p.line);

    EXPECT_EQ(number.state.text_cursor, p.cursor_after) << p.line;
    EXPECT_EQ(line.state.text_cursor, p.cursor_after) << p.line;
    EXPECT_TRUE(std::equal(number.frame->pixels().begin(), number.frame->pixels().end(),
                           line.frame->pixels().begin()))
        << p.line;

    // The trailing blank is drawn, as a cell of colour 0; nothing after it is touched.
    const int blank_left = 8 * (p.text_at.column - 1 + static_cast<int>(p.line.size()) - 1);
    // Cells are 8 by 14 pixels and counted from 1, so row 3 starts at y 28. For .25 at column 6,
    // five characters long, the blank is in column 10 and starts at x 72.
    const int top = 14 * (p.text_at.row - 1);
    for (int y = top; y < top + 14; ++y) {
      for (int x = blank_left; x < blank_left + 8; ++x) {
        ASSERT_EQ(number.frame->at(x, y), 0) << p.line << " at " << x << ", " << y;
      }
      // A blank in column 80 starts at x 632 and ends at the screen's right edge, so there is no
      // pixel after it to look at.
      if (blank_left + 8 < screen_width) {
        ASSERT_EQ(number.frame->at(blank_left + 8, y), 9) << p.line << " at row " << y;
      }
    }
  }
}

}  // namespace
}  // namespace vp
