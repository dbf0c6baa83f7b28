/*
 * Checks how Extended values become doubles, singles and 32-bit integers, which results are
 * refused with an error code, and how values come apart into sign, exponent and significand.
 * Inputs are mostly built as Extended, so that bits a double would drop reach the function under
 * test. Results go through bits_of where a zero's sign or a last-place slip matters; refusals go
 * through error_of, which wraps the call and yields the code or nullopt. Infinities and NaNs of
 * the extended type come from non_finite_values, whose list is empty for the software type, so the
 * same tests serve both types.
 */
#include "real/real_arithmetic.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <limits>
#include <type_traits>
#include <vector>

#include "real/bit_copy.h"
#include "real/power.h"
#include "real/sine_cosine.h"
#include "testing/real_fixtures.h"

namespace vp {
namespace {

using testing::bits_of;
using testing::error_of;

std::uint32_t bits_of_single(float value) {
  return bit_copy<std::uint32_t>(value);
}

// Scaling an Extended reaches powers such as 2^-5000, for which a double literal would give 0,
// since doubles end at 2^-1074.
Extended two_to(int n) {
  return scaled(Extended{1.0}, n);
}

// What only the native type can hold: the software type has no infinities
// and no NaNs, and the program never makes one.
template <class Real = Extended>
std::vector<Real> non_finite_values() {
  // The condition depends on the template parameter, so the branch not taken is not instantiated.
  // In a plain function both would have to compile for whichever type Extended is.
  if constexpr (std::is_same_v<Real, long double>) {
    return {std::numeric_limits<Real>::infinity(), -std::numeric_limits<Real>::infinity(),
            std::numeric_limits<Real>::quiet_NaN()};
  } else {
    return {};
  }
}

// The spacing of doubles throughout the subnormal range, which lets the cases below count in whole
// units of it.
constexpr double smallest_subnormal = 0x1p-1074;

TEST(Store, RoundsToNearestEvenAndTruncatesBelowTheNormalRange) {
  struct Case {
    const char* name;
    Extended value;
    double stored;
  };
  // The sums start from Extended because 1 + 2^-53 + 2^-60 lies just past the tie and goes up to 1
  // + 2^-52; rounded to double after each addition it would fall back to 1. The largest double is
  // 2^1024 - 2^971, so the overflow tie lies at 2^1024 - 2^970, and 2^960 less still rounds down.
  // Under DBL_MIN the rule changes from rounding to cutting: 1.9 units give 1, not 2.
  const Case cases[] = {
      {"exact", Extended{0.1}, 0.1},
      {"zero keeps its sign", Extended{-0.0}, -0.0},
      {"rounded once from extended", Extended{1.0} + 0x1p-53 + 0x1p-60, 1.0 + 0x1p-52},
      {"tie goes to even", Extended{1.0} + 0x1p-53, 1.0},
      {"tie goes to even, up", Extended{1.0 + 0x1p-52} + 0x1p-53, 1.0 + 0x1p-51},
      {"largest double", DBL_MAX, DBL_MAX},
      {"just under the overflow tie", two_to(1024) - 0x1p970 - 0x1p960, DBL_MAX},
      {"smallest normal stays", DBL_MIN, DBL_MIN},
      {"just below normal is cut, not rounded up", DBL_MIN * (1 - two_to(-63)),
       DBL_MIN - smallest_subnormal},
      {"and so is its negative", -DBL_MIN * (1 - two_to(-63)), -(DBL_MIN - smallest_subnormal)},
      {"1.9 units cut to 1", Extended{1.9} * smallest_subnormal, smallest_subnormal},
      {"0.9 units cut to 0", Extended{0.9} * smallest_subnormal, 0.0},
      {"negative cut toward zero", Extended{-1.9} * smallest_subnormal, -smallest_subnormal},
      {"far below the double range", two_to(-5000), 0.0},
  };
  for (const Case& c : cases) {
    // Comparing bits tells -0.0 from 0.0, which == would take as equal.
    EXPECT_EQ(bits_of(store(c.value)), bits_of(c.stored)) << c.name;
  }
}

TEST(Store, OverflowAndNotANumberAreErrorSix) {
  // -1e309 fits an Extended but no double; multiplying as doubles would already give an infinity
  // before store saw the value.
  std::vector<Extended> too_large = {
      two_to(1024) - 0x1p970,  // the tie above the largest double rounds up, out of range
      Extended{-1e308} * 10,
  };
  for (const Extended value : non_finite_values()) too_large.push_back(value);
  for (const Extended value : too_large) {
    EXPECT_EQ(error_of([&] { store(value); }), ErrorCode::overflow) << static_cast<double>(value);
  }
}

TEST(Store, ADoubleStoredAgainIsItselfAndOnlyAnInfinityOrNaNIsRefused) {
  // Each of these is a double already, subnormals included: 3 units of 2^-1074 are a whole number
  // of units, so the cut takes nothing off.
  for (const double value :
       {0.1, -0.0, DBL_MIN, -DBL_MAX, 3 * smallest_subnormal, -DBL_MIN + smallest_subnormal}) {
    EXPECT_EQ(bits_of(store(value)), bits_of(value)) << value;
  }
  // These are doubles, so they exist whichever type Extended is, and the loop has cases even where
  // non_finite_values is empty.
  for (const double value :
       {std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(),
        std::numeric_limits<double>::quiet_NaN()}) {
    EXPECT_EQ(error_of([&] { store(value); }), ErrorCode::overflow) << value;
  }
}

TEST(Store, RepeatedDivisionReachesExactlyZeroAndStaysThere) {
  // With rounding the value would stick at the smallest subnormal for ever.
  const double factor = 1.01;
  double value = 0.25;
  long divisions = 0;
  // From 0.25 down to 2^-1074 takes about 1072 ln 2 / ln 1.01, some 74,700 divisions, so the cap
  // is met just when the value sticks. At the end one unit over 1.01 is 0.99 units, which store
  // cuts to 0.
  while (value != 0 && divisions < 200000) {
    value = store(checked_divide(value, factor));
    ++divisions;
  }
  EXPECT_EQ(bits_of(value), bits_of(0.0)) << "after " << divisions << " divisions";
  for (int more = 0; more < 3; ++more) value = store(checked_divide(value, factor));
  EXPECT_EQ(bits_of(value), bits_of(0.0));
  EXPECT_EQ(bits_of(store(Extended{value} * factor)), bits_of(0.0));
}

// The numerator picks the code: zero over zero is overflow, anything else over zero is division by
// zero. The signs of the two zeros play no part.
TEST(CheckedDivide, ZeroDivisorsGiveOverflowOrDivisionByZero) {
  EXPECT_EQ(error_of([] { checked_divide(0, 0); }), ErrorCode::overflow);
  EXPECT_EQ(error_of([] { checked_divide(-0.0, 0); }), ErrorCode::overflow);
  EXPECT_EQ(error_of([] { checked_divide(1, 0); }), ErrorCode::division_by_zero);
  EXPECT_EQ(error_of([] { checked_divide(-1e-300, -0.0); }), ErrorCode::division_by_zero);
  EXPECT_EQ(bits_of(store(checked_divide(1, 4))), bits_of(0.25));
}

TEST(SineAndCosine, AreComputedUpToTwoToTheThirtyOneAndRefusedBeyond) {
  // The limit itself is accepted with either sign; the refusals start at the next double.
  const Extended limit = two_to(31);
  for (const Extended x : {limit, -limit, two_to(27), Extended{0.5}}) {
    EXPECT_EQ(error_of([&] { sine(x); }), std::nullopt) << static_cast<double>(x);
    EXPECT_EQ(error_of([&] { cosine(x); }), std::nullopt) << static_cast<double>(x);
  }
  // Through the parts and back, to the bit (the values of sin and cos of -0.75).
  EXPECT_EQ(parts_of(sine(Extended{-0.75})), (ExtendedParts{true, -1, 0xae7fe0b5fc786b2e}));
  // Read as a fraction of 2^63, 0xbb4f... is about 1.4634, and times 2^-1 that is 0.7317, the
  // cosine of 0.75. The sign of the argument drops out here, while the sine keeps it.
  EXPECT_EQ(parts_of(cosine(Extended{-0.75})), (ExtendedParts{false, -1, 0xbb4ff632a908f73f}));
  // The reduction of 2^31 still yields a value in range, not a stray one.
  EXPECT_LE(magnitude(sine(limit)), 1);

  // Doubles at 2^31 are 2^-21 apart, so the first two entries miss the limit by the least a double
  // can.
  std::vector<Extended> beyond = {
      std::nextafter(0x1p31, 1e300),
      -std::nextafter(0x1p31, 1e300),
      1e300,
  };
  for (const Extended value : non_finite_values()) beyond.push_back(value);
  for (const Extended x : beyond) {
    EXPECT_EQ(error_of([&] { sine(x); }), ErrorCode::illegal_function_call);
    EXPECT_EQ(error_of([&] { cosine(x); }), ErrorCode::illegal_function_call);
  }
}

TEST(Power, SquaresTwoExactly) {
  EXPECT_EQ(bits_of(store(power(2.0, 2.0))), bits_of(4.0));
}

TEST(ToSingle, RoundsToNearestEvenAndRefusesOverflow) {
  struct Case {
    double value;
    std::uint32_t bits;
  };
  // 1 + 2^-24 lies halfway between 1 and the next single, whose last bit is odd, so it goes down;
  // 1 + 3 * 2^-24 lies halfway between last bits 1 and 2 and goes up. Unlike store, to_single also
  // rounds in its subnormal range: 1.5 units become 2, where a cut would leave 1.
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
  // The largest single is 2^128 - 2^104, so 2^128 - 2^103 is the tie above it, and rounding to
  // even would take it to 2^128, out of range.
  for (const double value : {0x1p128 - 0x1p103, -DBL_MAX}) {
    EXPECT_EQ(error_of([&] { to_single(value); }), ErrorCode::overflow) << value;
  }
}

TEST(RoundToInteger, RoundsToNearestEvenAndRefusesWhatNoInt32Holds) {
  struct Case {
    Extended value;
    std::int32_t rounded;
  };
  // 0.5 + 2^-60 must stay Extended: as a double it would be 0.5, a tie that goes to 0 instead of
  // 1.
  const Case cases[] = {
      {2.5, 2},
      {3.5, 4},
      {-2.5, -2},
      {2.4999, 2},
      {-0.5, 0},
      {Extended{0.5} + two_to(-60), 1},
      {-0x1p31 - 0.5, INT32_MIN},  // the tie goes to the even end of the range
      {0x1p31 - 0.75, INT32_MAX},
      {Extended{0x1p31} - 1 - two_to(-32), INT32_MAX},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(round_to_integer(c.value), c.rounded) << static_cast<double>(c.value);
  }
  // The two ends differ: 2^31 - 0.5 is a tie between the odd 2^31 - 1 and the even 2^31, which no
  // int32 holds, while -2^31 - 0.5 above ties to -2^31 and passes.
  std::vector<Extended> out_of_range = {0x1p31 - 0.5, 0x1p31, -0x1p31 - 1, 1e30, -1e30};
  for (const Extended value : non_finite_values()) out_of_range.push_back(value);
  for (const Extended value : out_of_range) {
    EXPECT_EQ(error_of([&] { round_to_integer(value); }), ErrorCode::overflow)
        << static_cast<double>(value);
  }
}

TEST(ExtendedParts, TakeTheValueApartAndBackExactly) {
  struct Case {
    Extended value;
    ExtendedParts parts;
  };
  // The significand's top bit is worth 1, so the value is significand / 2^63 * 2^exponent: -0.75
  // is -1.5 * 2^-1, which gives exponent -1 and 3 << 62. Even 2^-1074, subnormal as a double, has
  // its top bit set here.
  const Case cases[] = {
      {1, {false, 0, 1ull << 63}},
      {-0.75, {true, -1, 3ull << 62}},
      {Extended{1} + two_to(-63), {false, 0, (1ull << 63) + 1}},
      {0x1p1023 * 1.5, {false, 1023, 3ull << 62}},
      {0x1p-1074, {false, -1074, 1ull << 63}},
      {two_to(-5000) * -3, {true, -4999, 3ull << 62}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(parts_of(c.value), c.parts) << static_cast<double>(c.value);
    EXPECT_EQ(parts_of(from_parts(c.parts)), c.parts) << static_cast<double>(c.value);
  }
  // A zero's exponent means nothing; its sign is kept.
  for (const bool negative : {false, true}) {
    const Extended zero = from_parts({negative, 12, 0});
    EXPECT_EQ(bits_of(store(zero)), bits_of(negative ? -0.0 : 0.0));
    EXPECT_EQ(parts_of(zero).significand, 0u);
  }
  // A significand without its top bit is normalised.
  EXPECT_EQ(parts_of(from_parts({false, 63, 6})), (ExtendedParts{false, 2, 3ull << 62}));
}

// These fifteen digits give a double seven units in the last place below the one nearest to pi,
// which ends in 2D18, so std::numbers::pi cannot stand in for them.
TEST(DecimalPi, HasTheProgramsBits) {
  EXPECT_EQ(bits_of(3.14159265358979), 0x400921FB54442D11u);
}

}  // namespace
}  // namespace vp
