/*
 * Checks where a region places its steps, at compile time, and whether overlaps between regions
 * are found.
 */
#include <gtest/gtest.h>

#include <vector>

#include "base/step_site.h"

namespace vp {
namespace {

TEST(CodeRegion, StepsAreFourBytesApartAndRowsFourStepsApart) {
  constexpr CodeRegion region{0x0300, 8, 6};
  static_assert(region.step(1) == StepSite{6, 0x0300});
  static_assert(region.step(8) == StepSite{6, 0x031C});
  // Row and step both count from zero here, unlike step(): 0x0300 + (1 * 4 + 2) * 4 = 0x0318.
  static_assert(region.row_step(1, 2) == StepSite{6, 0x0318});
  static_assert(region.rows_fit(2) && !region.rows_fit(3));
  static_assert(region.end_offset() == 0x0320);
}

TEST(CodeRegion, OverlapsAreFoundWhereverTheyAre) {
  struct Case {
    const char* what;
    std::vector<CodeRegion> regions;
    bool none_overlap;
  };
  // Each step takes four bytes: 4 steps from 0x0100 end at 0x0110, where the next region may
  // begin, while 5 end at 0x0114.
  const std::vector<Case> cases{
      {"adjacent", {{0x0100, 4}, {0x0110, 4}}, true},
      {"one byte shared", {{0x0100, 5}, {0x0110, 4}}, false},
      {"one inside another", {{0x0100, 64}, {0x0120, 1}}, false},
      {"the last two of three", {{0x0100, 1}, {0x0200, 8}, {0x0210, 8}}, false},
      {"far apart, out of order", {{0x0400, 8}, {0x0100, 8}}, true},
  };
  for (const Case& c : cases) EXPECT_EQ(none_overlap(c.regions), c.none_overlap) << c.what;
}

}  // namespace
}  // namespace vp
