/*
 * Checks how a window grows to make room for a side view: it becomes one picture wider, and is
 * moved or shrunk in proportion when the usable area, less the window's frame, cannot hold it.
 * Each case is one row of a table, compared as text.
 */
#include "host/window/window_placement.h"

#include <gtest/gtest.h>

#include <string>

namespace vp {
namespace {

std::string rectangle_text(const SDL_Rect& r) {
  return std::to_string(r.x) + "," + std::to_string(r.y) + " " + std::to_string(r.w) + "x" +
         std::to_string(r.h);
}

struct PlacementCase {
  const char* what;
  SDL_Rect window;
  int picture_width;
  SDL_Rect usable;
  WindowFrame frame;
  // For the window 320,60 1280x960, widening gives 2560x960; only 1920 fits, so both sides shrink
  // by 0.75 to 1920x720 and x moves to 0. With 5 taken by the frame at either side, 1910 / 2560 *
  // 960 = 716.25 gives 716.
  const char* expected;
};

class SideViewPlacement : public testing::TestWithParam<PlacementCase> {};

TEST_P(SideViewPlacement, StaysWithinTheUsableArea) {
  const PlacementCase& c = GetParam();
  EXPECT_EQ(rectangle_text(widened_for_side_view(c.window, c.picture_width, c.usable, c.frame)),
            c.expected)
      << c.what;
}

constexpr SDL_Rect full_hd{0, 0, 1920, 1080};
// Ends at 40 + 1040 = 1080, the same bottom edge as full_hd.
constexpr SDL_Rect panel_above{0, 40, 1920, 1040};

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Screens, SideViewPlacement,
    testing::Values(
        // what                                                    window                 width usable       frame          expected
        PlacementCase{"fits: one picture wider, where it was",     {100, 100, 640, 480},  640,  full_hd,     {},            "100,100 1280x480"},
        PlacementCase{"fits once moved left",                      {1500, 100, 640, 480}, 640,  full_hd,     {},            "640,100 1280x480"},
        PlacementCase{"the default window: both shrink to fit",    {320, 60, 1280, 960},  1280, full_hd,     {},            "0,60 1920x720"},
        PlacementCase{"a panel above and a frame are left free",   {320, 100, 1280, 960}, 1280, panel_above, {30, 5, 5, 5}, "5,100 1910x716"},
        PlacementCase{"a tall letter-boxed window: to the height", {0, 0, 1000, 1200},    1000, full_hd,     {},            "0,0 1800x1080"},
        PlacementCase{"partly above the area: comes down into it", {0, -50, 640, 480},    640,  panel_above, {},            "0,40 1280x480"}));
// clang-format on

}  // namespace
}  // namespace vp
