#include "real/real_arithmetic.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstring>
#include <limits>

#include "real/power.h"
#include "real/sine_cosine.h"
#include "tests/real/real_fixtures.h"

namespace vp {
namespace {

using testing::bits_of;
using testing::error_of;

std::uint32_t bits_of_single(float value) {
  std::uint32_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  return bits;
}

constexpr double smallest_subnormal = 0x1p-1074;

struct StoreCase {
  const char* name;
  Extended value;
  double stored;
};

TEST(Store, RoundsToNearestEvenAndTruncatesBelowTheNormalRange) {
  const StoreCase cases[] = {
      {"exact", 0.1L, 0.1},
      {"zero keeps its sign", -0.0L, -0.0},
      {"rounded once from extended", 1.0L + 0x1p-53L + 0x1p-60L, 1.0 + 0x1p-52},
      {"tie goes to even", 1.0L + 0x1p-53L, 1.0},
      {"largest double", DBL_MAX, DBL_MAX},
      {"just under the overflow tie", 0x1p1024L - 0x1p970L - 0x1p960L, DBL_MAX},
      {"smallest normal stays", DBL_MIN, DBL_MIN},
      {"just below normal is cut, not rounded up", DBL_MIN * (1 - 0x1p-63L),
       DBL_MIN - smallest_subnormal},
      {"1.9 units cut to 1", 1.9L * smallest_subnormal, smallest_subnormal},
      {"0.9 units cut to 0", 0.9L * smallest_subnormal, 0.0},
      {"negative cut toward zero", -1.9L * smallest_subnormal, -smallest_subnormal},
      {"far below the double range", 0x1p-5000L, 0.0},
  };
  for (const StoreCase& c : cases) {
    EXPECT_EQ(bits_of(store(c.value)), bits_of(c.stored)) << c.name;
  }
}

TEST(Store, OverflowAndNotANumberAreErrorSix) {
  const Extended too_large[] = {
      0x1p1024L - 0x1p970L,  // the tie above the largest double rounds up, out of range
      -1e309L,
      std::numeric_limits<Extended>::infinity(),
      std::numeric_limits<Extended>::quiet_NaN(),
  };
  for (const Extended value : too_large) {
    EXPECT_EQ(error_of([&] { store(value); }), ErrorCode::overflow) << static_cast<double>(value);
  }
}

TEST(Store, RepeatedDivisionReachesExactlyZeroAndStaysThere) {
  // With rounding the value would stick at the smallest subnormal for ever.
  const double factor = 1.01;
  double value = 0.25;
  long divisions = 0;
  while (value != 0 && divisions < 200000) {
    value = store(checked_divide(value, factor));
    ++divisions;
  }
  EXPECT_EQ(bits_of(value), bits_of(0.0)) << "after " << divisions << " divisions";
  for (int more = 0; more < 3; ++more) value = store(checked_divide(value, factor));
  EXPECT_EQ(bits_of(value), bits_of(0.0));
  EXPECT_EQ(bits_of(store(Extended{value} * factor)), bits_of(0.0));
}

TEST(CheckedDivide, ZeroDivisorsGiveOverflowOrDivisionByZero) {
  EXPECT_EQ(error_of([] { checked_divide(0, 0); }), ErrorCode::overflow);
  EXPECT_EQ(error_of([] { checked_divide(1, 0); }), ErrorCode::division_by_zero);
  EXPECT_EQ(error_of([] { checked_divide(-1e-300L, -0.0L); }), ErrorCode::division_by_zero);
  EXPECT_EQ(checked_divide(1, 4), 0.25L);
}

TEST(SineAndCosine, AreComputedUpToTwoToTheThirtyOneAndRefusedBeyond) {
  const Extended limit = 0x1p31L;
  for (const Extended x : {limit, -limit, Extended{0x1p27}, 0.5L}) {
    EXPECT_EQ(error_of([&] { sine(x); }), std::nullopt) << static_cast<double>(x);
    EXPECT_EQ(error_of([&] { cosine(x); }), std::nullopt) << static_cast<double>(x);
  }
  EXPECT_EQ(sine(0.5L), std::sin(0.5L));
  EXPECT_EQ(cosine(0.5L), std::cos(0.5L));
  // The reduction of 2^31 still yields a value in range, not a stray one.
  EXPECT_LE(std::fabs(sine(limit)), 1.0L);

  const Extended beyond[] = {
      std::nextafter(0x1p31, 1e300),
      -std::nextafter(0x1p31, 1e300),
      1e300L,
      std::numeric_limits<Extended>::quiet_NaN(),
  };
  for (const Extended x : beyond) {
    EXPECT_EQ(error_of([&] { sine(x); }), ErrorCode::illegal_function_call);
    EXPECT_EQ(error_of([&] { cosine(x); }), ErrorCode::illegal_function_call);
  }
}

TEST(Power, SquaresTwoExactly) {
  EXPECT_EQ(power(2.0L, 2.0L), 4.0L);
}

TEST(ToSingle, RoundsToNearestEvenAndRefusesOverflow) {
  struct Case {
    double value;
    std::uint32_t bits;
  };
  const Case cases[] = {
      {0.55, 0x3F0CCCCD},                        // 0.550000011920928955078125
      {1.0 + 0x1p-24, 0x3F800000},               // tie to even, down
      {1.0 + 3 * 0x1p-24, 0x3F800002},           // tie to even, up
      {FLT_MAX, 0x7F7FFFFF},                     // largest single
      {0x1p128 - 0x1p103 - 0x1p90, 0x7F7FFFFF},  // just under the overflow tie
      {1.5 * 0x1p-149, 0x00000002},              // subnormal singles are rounded
      {0x1p-151, 0x00000000},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(bits_of_single(to_single(c.value)), c.bits) << c.value;
  }
  for (const double value : {0x1p128 - 0x1p103, -DBL_MAX}) {
    EXPECT_EQ(error_of([&] { to_single(value); }), ErrorCode::overflow) << value;
  }
}

TEST(RoundToInteger, RoundsToNearestEvenAndRefusesWhatNoInt32Holds) {
  struct Case {
    Extended value;
    std::int32_t rounded;
  };
  const Case cases[] = {
      {2.5L, 2},
      {3.5L, 4},
      {-2.5L, -2},
      {2.4999L, 2},
      {-0.5L, 0},
      {-0x1p31L - 0.5L, INT32_MIN},  // the tie goes to the even end of the range
      {0x1p31L - 0.75L, INT32_MAX},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(round_to_integer(c.value), c.rounded) << static_cast<double>(c.value);
  }
  for (const Extended value : {0x1p31L - 0.5L, 0x1p31L, -0x1p31L - 1, 1e30L, -1e30L,
                               std::numeric_limits<Extended>::quiet_NaN()}) {
    EXPECT_EQ(error_of([&] { round_to_integer(value); }), ErrorCode::overflow)
        << static_cast<double>(value);
  }
}

TEST(ExtendedParts, TakeTheValueApartAndBackExactly) {
  struct Case {
    Extended value;
    ExtendedParts parts;
  };
  const Case cases[] = {
      {1, {false, 0, 1ull << 63}},
      {-0.75L, {true, -1, 3ull << 62}},
      {0, {false, -16382, 0}},
      {-0.0L, {true, -16382, 0}},
      {1 + 0x1p-63L, {false, 0, (1ull << 63) + 1}},
      {0x1p1023L * 1.5L, {false, 1023, 3ull << 62}},
      {0x1p-1074L, {false, -1074, 1ull << 63}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(parts_of(c.value), c.parts) << static_cast<double>(c.value);
    EXPECT_EQ(parts_of(from_parts(c.parts)), c.parts) << static_cast<double>(c.value);
  }
}

TEST(DecimalPi, HasTheProgramsBits) {
  EXPECT_EQ(bits_of(3.14159265358979), 0x400921FB54442D11u);
}

}  // namespace
}  // namespace vp
