/*
 * Checks SoftExtended, arithmetic on 64-bit significands done in software, against hand-worked
 * results and, where long double has the same format, against the native unit. The hand-worked
 * tables build operands from raw parts and compare sign, significand and exponent, or the double
 * they narrow to. The native comparison runs one suite per operation, drawing operands from a
 * seeded source. The last test goes one level down, to the 128-bit word product put together from
 * 32-bit halves.
 */
#include "real/soft_extended.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <iterator>

#if LDBL_MANT_DIG == 64 && LDBL_MAX_EXP == 16384
#include "real/uint128.h"
#include "tests/real/soft_against_native.h"
#endif

namespace vp {
namespace {

// Builds a value from its parts, since a double's 53 bits could not carry operands such as top +
// 1.
SoftExtended soft(bool negative, std::int32_t exponent, std::uint64_t significand) {
  return SoftExtended::from_parts({negative, exponent, significand});
}

// At exponent 0, top is exactly 1 and ones is 2 - 2^-63, the largest value below 2.
constexpr std::uint64_t top = std::uint64_t{1} << 63;
constexpr std::uint64_t ones = ~std::uint64_t{0};

// Hand-checked results, for platforms with no x87 unit to compare with.
TEST(SoftExtended, RoundsTiesToEvenCarriesAndKeepsTheSignsOfZeros) {
  struct Case {
    const char* name;
    SoftExtended result;
    ExtendedParts expected;
  };
  // One unit in the last place at exponent 0 is 2^-63, so top at exponent -64 is half a unit and
  // makes a tie. Below 1 the spacing halves: 1 - 2^-64 is exact as ones at exponent -1, and 1 -
  // 2^-65 becomes the tie, which goes up to the even 1. In the product tie, (2^63 + 1) * 1.5 is
  // 1.5 * 2^63 + 1.5, halfway between an odd and an even significand, so it ends in + 2.
  const Case cases[] = {
      {"sum tie, down to even", soft(false, 0, top) + soft(false, -64, top), {false, 0, top}},
      {"sum tie, up to even", soft(false, 0, top + 1) + soft(false, -64, top), {false, 0, top + 2}},
      {"sum carries out of the significand",
       soft(false, 0, ones) + soft(false, -63, top),
       {false, 1, top}},
      {"cancellation is exact", soft(false, 0, top + 1) - soft(false, 0, top), {false, -63, top}},
      {"far smaller addend only rounds",
       soft(false, 0, top) - soft(false, -200, top),
       {false, 0, top}},
      {"difference one place below, exact",
       soft(false, 0, top) - soft(false, -64, top),
       {false, -1, ones}},
      {"difference half a place below, tie up to even",
       soft(false, 0, top) - soft(false, -65, top),
       {false, 0, top}},
      {"difference just past half a place below, down",
       soft(false, 0, top) - soft(false, -65, top + 1),
       {false, -1, ones}},
      {"cancellation to the last place",
       soft(false, 0, top) - soft(false, -1, ones),
       {false, -64, top}},
      {"product tie to even",
       soft(false, 0, top + 1) * soft(false, 0, top + top / 2),
       {false, 0, top + top / 2 + 2}},
      {"product just below two rounds up to it",  // (2^63 + 1)(2^64 - 2) = 2^127 - 2
       soft(false, 0, top + 1) * soft(false, 0, ones - 1),
       {false, 1, top}},
      {"product of the largest significands",
       soft(false, 0, ones) * soft(false, 0, ones),
       {false, 1, ones - 1}},
      {"one third, up", SoftExtended(1) / SoftExtended(3), {false, -2, 0xAAAAAAAAAAAAAAABull}},
      {"a third of a larger significand, down",
       SoftExtended(-7) / SoftExtended(3),
       {true, 1, 0x9555555555555555ull}},
      {"a sixth, exact", SoftExtended(9) / SoftExtended(6), {false, 0, top + top / 2}},
      {"quotient just below two",
       soft(false, 0, ones) / soft(false, 0, top + 1),
       {false, 0, ones - 2}},
      {"quotient of a smaller significand",
       soft(false, 0, top) / soft(false, 0, ones),
       {false, -1, top + 1}},
      {"x - x is +0", SoftExtended(-5) - SoftExtended(-5), {false, 0, 0}},
      {"-0 + -0 is -0", SoftExtended(-0.0) + SoftExtended(-0.0), {true, 0, 0}},
      {"-0 + +0 is +0", SoftExtended(-0.0) + SoftExtended(0.0), {false, 0, 0}},
      {"a zero product takes both signs", SoftExtended(-0.0) * SoftExtended(-2), {false, 0, 0}},
      {"smallest subnormal double widened", SoftExtended(0x1p-1074), {false, -1074, top}},
  };
  for (const Case& c : cases) {
    const ExtendedParts parts = parts_of(c.result);
    EXPECT_EQ(parts.negative, c.expected.negative) << c.name;
    EXPECT_EQ(parts.significand, c.expected.significand) << c.name;
    // The exponent of a zero carries no meaning, so it is compared just for nonzero results; the
    // sign is checked for both.
    if (c.expected.significand != 0) {
      EXPECT_EQ(parts.exponent, c.expected.exponent) << c.name;
    }
  }
}

TEST(SoftExtended, NarrowsToDoubleAcrossTheSubnormalAndOverflowBoundaries) {
  struct Case {
    SoftExtended value;
    double narrowed;
  };
  // The conversion to double rounds to nearest in the subnormal range too, where store cuts, and
  // gives HUGE_VAL on overflow, where store raises an error. A double keeps the top 53 of the 64
  // bits. At exponent 1023, ones has 0x7FF in the 11 dropped bits, over the half 0x400, and rounds
  // up to 2^1024; ones - 0x400 leaves 0x3FF there and rounds down to DBL_MAX.
  const Case cases[] = {
      {soft(false, -1023, top + 1), 0x1p-1023},  // a subnormal keeps 52 bits
      {soft(false, -1075, top), 0},              // half the smallest: the tie goes to even 0
      {soft(false, -1075, top + 1), 0x1p-1074},
      {soft(true, -1076, ones), -0.0},
      {soft(false, -1023, ones), 0x1p-1022},  // rounds up into the smallest normal
      {soft(false, 1023, ones), HUGE_VAL},    // rounds up past the largest
      {soft(false, 1023, ones - 0x400), DBL_MAX},
      {soft(false, 1024, top), HUGE_VAL},
  };
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    EXPECT_EQ(static_cast<double>(cases[i].value), cases[i].narrowed) << "case " << i;
  }
}

#if LDBL_MANT_DIG == 64 && LDBL_MAX_EXP == 16384

using testing::Operation;

class SoftAgainstNative : public ::testing::TestWithParam<Operation> {};

// Ten million of each kind: enough to meet every rounding case the operand
// source aims at many times over, and quick enough for every test run.
TEST_P(SoftAgainstNative, AgreesOnTenMillionOperations) {
  constexpr long trials = 10'000'000;
  // The seed is fixed for each operation and differs between operations, so the kinds do not share
  // one.
  testing::OperandSource source(0x5EED0000 + static_cast<std::uint64_t>(GetParam()));
  long disagreements = 0;
  for (long trial = 0; trial < trials; ++trial) {
    const testing::Trial outcome = testing::try_once(GetParam(), source);
    // The count goes up on a disagreement alone, since && skips the increment when the two agree.
    // The first ten are described; the rest are just counted, so a broken operation does not print
    // millions of lines.
    if (!outcome.agreed() && ++disagreements <= 10) {
      ADD_FAILURE() << outcome.description();
    }
  }
  EXPECT_EQ(disagreements, 0);
}

// The names become part of the test names, so name_of must give each operation a distinct one made
// of characters GoogleTest accepts.
INSTANTIATE_TEST_SUITE_P(
    EachKind, SoftAgainstNative,
    ::testing::Values(Operation::add, Operation::subtract, Operation::multiply, Operation::divide,
                      Operation::compare, Operation::from_double, Operation::to_double,
                      Operation::nearest_integer, Operation::integer_toward_zero),
    [](const auto& kind) { return std::string(testing::name_of(kind.param)); });

#endif

}  // namespace
}  // namespace vp

// The page forms every word product from 32-bit halves; natively the
// compiler's own product is the reference. The carries that could go wrong
// are those of halves at their largest and of a middle sum that crosses a
// word, so the cases are the halves' extremes, then random words.
TEST(WordProduct, FromHalvesIsTheExactProduct) {
  const std::uint64_t edges[] = {0,
                                 1,
                                 0xffff'ffff,
                                 0x1'0000'0000,
                                 0xffff'ffff'0000'0000,
                                 0x0000'0000'ffff'ffff,
                                 0x8000'0000'0000'0000,
                                 0x8000'0000'8000'0000,
                                 0xffff'ffff'ffff'fffe,
                                 0xffff'ffff'ffff'ffff};
  // With both words at 2^64 - 1 each product of halves is (2^32 - 1)^2 = 2^64 - 2^33 + 1, so the
  // two middle ones together pass 2^64 and their carry must reach the upper word.
  for (const std::uint64_t a : edges) {
    for (const std::uint64_t b : edges) {
      // One factor is widened before multiplying; a product of two 64-bit words would keep the low
      // 64 bits alone.
      EXPECT_TRUE(vp::product_from_halves(a, b) == vp::Uint128{a} * b) << a << " x " << b;
    }
  }
  // The state must not be zero, because shifts and xors of zero stay zero and every word would
  // then be 0.
  std::uint64_t state = 0x9e37'79b9'7f4a'7c15;
  const auto next_word = [&state] {
    // xorshift64*: cheap words with every bit pattern in play.
    state ^= state >> 12;
    state ^= state << 25;
    state ^= state >> 27;
    // The product wraps modulo 2^64 and is returned without going back into state, which advances
    // by the shifts alone.
    return state * 0x2545'f491'4f6c'dd1d;
  };
  for (int i = 0; i < 1'000'000; ++i) {
    const std::uint64_t a = next_word(), b = next_word();
    // ASSERT ends the test at the first mismatch, where EXPECT could report up to a million.
    ASSERT_TRUE(vp::product_from_halves(a, b) == vp::Uint128{a} * b) << a << " x " << b;
  }
}
