/*
 * Repaints chosen pixels in a copy of a uniform picture and expects changed_rectangle to return
 * the tightest rectangle around them, once for each row of a case table.
 */
#include "host/core/changed_rectangle.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace vp {
namespace {

constexpr int width = 7, height = 5;

struct Case {
  // Ends the test's name, so it must be unique and hold only letters, digits and underscores.
  const char* what;
  std::vector<std::pair<int, int>> changed;  // (x, y)
  // Left, top, width, height: columns 1 to 5 and rows 1 to 3 give {1, 1, 5, 3}.
  PixelRectangle expected;
};

class ChangedRectangle : public ::testing::TestWithParam<Case> {};

TEST_P(ChangedRectangle, IsTheSmallestHoldingEveryChange) {
  const std::vector<std::uint8_t> before(width * height, 3);
  std::vector<std::uint8_t> after = before;
  // Rows lie end to end, so (6, 4) is index 4 * 7 + 6 = 34, the last of 35.
  for (const auto& [x, y] : GetParam().changed) after[static_cast<std::size_t>(y * width + x)] = 9;
  EXPECT_EQ(changed_rectangle(before, after, width), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ChangedRectangle,
    ::testing::Values(Case{"none", {}, {}}, Case{"first_pixel", {{0, 0}}, {0, 0, 1, 1}},
                      Case{"last_pixel", {{6, 4}}, {6, 4, 1, 1}},
                      Case{"two_corners", {{6, 0}, {0, 4}}, {0, 0, 7, 5}},
                      // The widest row is neither the top nor the bottom one.
                      Case{"diamond", {{3, 1}, {1, 2}, {5, 2}, {3, 3}}, {1, 1, 5, 3}},
                      Case{"one_row", {{2, 2}, {4, 2}}, {2, 2, 3, 1}},
                      Case{"one_column", {{5, 1}, {5, 3}}, {5, 1, 1, 3}}),
    [](const ::testing::TestParamInfo<Case>& case_info) { return case_info.param.what; });

}  // namespace
}  // namespace vp
