// Plot axes: where values land, and which round ticks an axis gets.
#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "display/frame_buffer.h"
#include "display/label.h"
#include "views/plot.h"

namespace vp {
namespace {

struct TicksCase {
  double low, high;
  int max_count;
  std::vector<std::string> labels;
};

class RoundTicks : public ::testing::TestWithParam<TicksCase> {};

TEST_P(RoundTicks, AreWholeMultiplesOfOneTwoOrFive) {
  const TicksCase& c = GetParam();
  std::vector<std::string> labels;
  for (const Tick& tick : round_ticks(c.low, c.high, c.max_count)) labels.push_back(tick.label);
  EXPECT_EQ(labels, c.labels);
}

INSTANTIATE_TEST_SUITE_P(
    Axes, RoundTicks,
    ::testing::Values(TicksCase{0, 0.55, 7, {"0", "0.1", "0.2", "0.3", "0.4", "0.5"}},
                      // Zero is plain zero, never "-0", and the ends count when they are ticks.
                      TicksCase{-5, 5, 6, {"-4", "-2", "0", "2", "4"}},
                      TicksCase{
                          -5, 5, 11, {"-5", "-4", "-3", "-2", "-1", "0", "1", "2", "3", "4", "5"}},
                      TicksCase{0.2, 0.22, 5, {"0.2", "0.205", "0.21", "0.215", "0.22"}},
                      TicksCase{1, 1, 5, {}},
                      // A span too wide to be a number, and one of a few units in
                      // the last place, whose multiples of the step pass 2^53.
                      TicksCase{-1e308, 1e308, 12, {}}, TicksCase{0.45, 0.4500000000000002, 12, {}},
                      TicksCase{0, 4.9e-324, 12, {}},
                      TicksCase{0, std::numeric_limits<double>::infinity(), 12, {}}));

struct LabelCase {
  double low, high;
  bool labelled;
};

class CanLabel : public ::testing::TestWithParam<LabelCase> {};

TEST_P(CanLabel, OnlyARangeItsTicksTellApart) {
  EXPECT_EQ(can_label(GetParam().low, GetParam().high, 12), GetParam().labelled)
      << GetParam().low << " to " << GetParam().high;
}

INSTANTIATE_TEST_SUITE_P(
    Axes, CanLabel,
    ::testing::Values(LabelCase{0, 0.55, true}, LabelCase{0.2, 0.22, true},
                      LabelCase{-1e300, 1e300, true}, LabelCase{0.1, 0.1001, true},
                      // "%g" shows six digits: these ticks read alike.
                      LabelCase{0.1, 0.1000001, false}, LabelCase{0.45, 0.4500000000000002, false},
                      LabelCase{0, 4.9e-324, false}, LabelCase{-1e308, 1e308, false},
                      LabelCase{0.5, 0.5, false}));

TEST(Plot, TheRangeEndsAreTheDataAreasEdgesAndOutsideIsNothing) {
  const Plot plot(10, 20, 110, 70, {-1, 1}, {0, 4});
  const auto at = [&](double x, double y) {
    const std::optional<PixelPosition> pixel = plot.pixel_of(x, y);
    return pixel ? std::to_string(pixel->x) + "," + std::to_string(pixel->y) : "none";
  };
  EXPECT_EQ(at(-1, 0), "11,69");
  EXPECT_EQ(at(1, 4), "109,21");
  EXPECT_EQ(at(0, 2), "60,45");
  EXPECT_EQ(at(1.0001, 2), "none");
  EXPECT_EQ(at(0, -0.001), "none");
  EXPECT_EQ(at(0, std::numeric_limits<double>::quiet_NaN()), "none");
}

struct YLabelCase {
  const char* label;
  int left;  // where the label's first cell begins
  friend void PrintTo(const YLabelCase& label, std::ostream* out) { *out << label.label; }
};

class YLabels : public ::testing::TestWithParam<YLabelCase> {};

// The rows of a label's band left of the ticks, '#' a pixel of the colour.
std::string band_left_of_ticks(const FrameBuffer& frame_buffer, int top, int tick_left,
                               std::uint8_t colour) {
  std::string band;
  for (int y = top; y < top + 14; ++y) {
    for (int x = 0; x < tick_left; ++x) band += frame_buffer.at(x, y) == colour ? '#' : '.';
    band += '\n';
  }
  return band;
}

// A y label stands right-aligned two pixels left of its tick; one too wide
// for the room the frame leaves (the phase view's 40 pixels hold four cells
// and the tick) is pushed inside the picture whole, not cut at its edge.
// Left of the tick the label's pixels are exactly those of the label alone.
TEST_P(YLabels, AreWholeInsideThePicture) {
  constexpr std::uint8_t colour = 7;
  constexpr int frame_left = 40, tick_left = 36, label_top = 137 - 7;  // the label centred on 0
  const Plot plot(frame_left, 20, 631, 254, {-1, 1}, {-1, 1});
  const std::vector<Tick> ticks{{0, GetParam().label}};
  auto drawn = std::make_unique<FrameBuffer>();
  plot.draw_frame(*drawn, colour, {}, ticks);
  auto alone = std::make_unique<FrameBuffer>();
  draw_label(*alone, GetParam().left, label_top, GetParam().label, colour);
  const std::string expected = band_left_of_ticks(*alone, label_top, tick_left, colour);
  EXPECT_EQ(band_left_of_ticks(*drawn, label_top, tick_left, colour), expected);
  EXPECT_NE(expected.find('#'), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Widths, YLabels,
                         ::testing::Values(YLabelCase{"0.15", 2}, YLabelCase{"-0.15", 0},
                                           YLabelCase{"-1e+06", 0}),
                         [](const auto& test_case) {
                           return "Cells" +
                                  std::to_string(std::string(test_case.param.label).size());
                         });

}  // namespace
}  // namespace vp
