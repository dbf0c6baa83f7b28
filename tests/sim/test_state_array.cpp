/*
 * Checks that a fresh array reads as zeros, keeps what is written to it, and reports indices
 * outside 1 to count as errors.
 */
#include "sim/state_array.h"

#include <gtest/gtest.h>

#include <climits>

#include "testing/sim_fixtures.h"

namespace vp {
namespace {

using testing::error_of;

TEST(StateArray, IsZeroFilledAndIndexedOneToCount) {
  StateArray array(3);
  EXPECT_EQ(array.count(), 3);
  for (std::int16_t i = 1; i <= 3; ++i) EXPECT_EQ(array(i), 0.0);
  array(1) = 0.1;
  array(3) = -2;
  // Reading through a const reference covers const access too; element 2, never written, must
  // still be zero.
  const StateArray& view = array;
  EXPECT_EQ(view(1), 0.1);
  EXPECT_EQ(view(2), 0.0);
  EXPECT_EQ(view(3), -2.0);
}

TEST(StateArray, EveryAccessOutsideOneToCountIsSubscriptOutOfRange) {
  StateArray array(3);
  const StateArray& view = array;
  // With three elements, 0 and 4 are the nearest invalid indices on either side.
  for (const int i : {0, 4, -1, -32768, 32767, INT_MIN, INT_MAX}) {
    EXPECT_EQ(error_of([&] { array(i) = 1; }), ErrorCode::subscript_out_of_range) << i;
    EXPECT_EQ(error_of([&] { static_cast<void>(view(i)); }), ErrorCode::subscript_out_of_range)
        << i;
  }
  // A count of zero is accepted, but then even index 1 is out of range.
  StateArray empty(0);
  EXPECT_EQ(error_of([&] { empty(1) = 1; }), ErrorCode::subscript_out_of_range);
  EXPECT_EQ(error_of([] { StateArray negative(-1); }), ErrorCode::subscript_out_of_range);
}

}  // namespace
}  // namespace vp
