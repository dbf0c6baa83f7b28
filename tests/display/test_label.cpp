// Labels: the text service's glyphs, at any pixel, over anything, cut off
// cleanly at the frame buffer's edges.
#include "display/label.h"

#include <gtest/gtest.h>

#include <memory>
#include <string_view>

#include "display/text.h"

namespace vp {
namespace {

constexpr std::string_view label_text = "Ab7 ~q";
constexpr std::uint8_t label_colour = yellow;
constexpr std::uint8_t background = light_blue;

// The label as the text service prints it in the top-left cells: a picture
// drawn by other code, to hold draw_label to.
std::unique_ptr<FrameBuffer> printed_at_origin() {
  auto frame = std::make_unique<FrameBuffer>();
  TextState text_state;
  Text text(*frame, text_state);
  text.set_text_colour(label_colour);
  text.print_line(label_text);
  return frame;
}

// The printed label moved by (dx, dy) onto the background: its glyph pixels
// that land on the screen, and the background everywhere else.
std::unique_ptr<FrameBuffer> expected_at(const FrameBuffer& printed, int dx, int dy) {
  auto frame = std::make_unique<FrameBuffer>();
  frame->fill(background);
  for (int y = 0; y < screen_height; ++y) {
    for (int x = 0; x < screen_width; ++x) {
      const int from_x = x - dx, from_y = y - dy;
      const bool inside =
          from_x >= 0 && from_x < screen_width && from_y >= 0 && from_y < screen_height;
      if (inside && printed.at(from_x, from_y) != 0) frame->set(x, y, printed.at(from_x, from_y));
    }
  }
  return frame;
}

struct PlaceCase {
  const char* name;
  int left, top;
};

class LabelPlaces : public ::testing::TestWithParam<PlaceCase> {};

TEST_P(LabelPlaces, SetOnlyTheGlyphPixelsThatLandOnTheScreen) {
  const PlaceCase& place = GetParam();
  const auto printed = printed_at_origin();
  auto frame = std::make_unique<FrameBuffer>();
  frame->fill(background);
  draw_label(*frame, place.left, place.top, label_text, label_colour);

  const auto expected = expected_at(*printed, place.left, place.top);
  int differences = 0;
  for (int y = 0; y < screen_height; ++y) {
    for (int x = 0; x < screen_width; ++x) {
      if (frame->at(x, y) != expected->at(x, y) && differences++ == 0) {
        ADD_FAILURE() << "first difference at x " << x << ", y " << y;
      }
    }
  }
  EXPECT_EQ(differences, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Positions, LabelPlaces,
    ::testing::Values(PlaceCase{"OnTheTextGrid", 0, 0}, PlaceCase{"BetweenCells", 203, 117},
                      PlaceCase{"OverTheLeftEdge", -13, 40}, PlaceCase{"OverTheTopEdge", 30, -9},
                      PlaceCase{"OverTheRightEdge", 615, 200},
                      PlaceCase{"OverTheBottomEdge", 100, 343}, PlaceCase{"OverACorner", 620, -5},
                      PlaceCase{"WhollyOff", -100, 400}),
    [](const auto& test_case) { return std::string(test_case.param.name); });

}  // namespace
}  // namespace vp
