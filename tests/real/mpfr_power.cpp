// Our power against MPFR on a million pairs: exact wherever MPFR finds the
// exact result a 64-bit number, and within one unit of the last place
// everywhere else.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "real/power.h"
#include "tests/real/mpfr_reference.h"

namespace vp {
namespace {

using testing::Mpfr;

// The value of each operand is its significand times 2^(exponent - 63), with the sign flag
// applied, so {false, -1, top_bit} is 1/2.
struct Pair {
  ExtendedParts base;
  ExtendedParts exponent;
};

// |ours - exact| in units of the last place of ours.
double error_in_units(ExtendedParts ours, mpfr_ptr exact) {
  Mpfr value(64), difference(256);
  testing::set_mpfr(value.get(), ours);
  mpfr_sub(difference.get(), value.get(), exact, MPFR_RNDN);
  mpfr_abs(difference.get(), difference.get(), MPFR_RNDN);
  // One unit of ours is 2^(exponent - 63), so this scaling turns the difference into units. For a
  // result in [1, 2) the exponent is 0 and the shift is 63.
  mpfr_mul_2si(difference.get(), difference.get(), 63 - ours.exponent, MPFR_RNDN);
  return mpfr_get_d(difference.get(), MPFR_RNDN);
}

// A zero ternary value from mpfr_pow means that the 64-bit result needed no rounding, and ours
// must then equal it in every part. Other pairs are computed again at 256 bits, and ours must lie
// less than one unit away. The counters cover all pairs, while detailed failures stop after five
// of each kind.
void check_all(const std::string& set, const std::vector<Pair>& pairs) {
  long exact_cases = 0, inexact_where_exact = 0, beyond_one_unit = 0;
  double worst = 0;
  for (const Pair& pair : pairs) {
    Mpfr base(64), exponent(64), rounded(64), exact(256);
    testing::set_mpfr(base.get(), pair.base);
    testing::set_mpfr(exponent.get(), pair.exponent);
    const int ternary = mpfr_pow(rounded.get(), base.get(), exponent.get(), MPFR_RNDN);
    const ExtendedParts ours = power_parts(pair.base, pair.exponent);
    if (ternary == 0) {
      ++exact_cases;
      if (ours != testing::parts_of_mpfr(rounded.get()) && ++inexact_where_exact <= 5) {
        ADD_FAILURE() << set << ": an exact power missed, base " << std::hex
                      << pair.base.significand << " exponent " << pair.exponent.significand;
      }
      continue;
    }
    mpfr_pow(exact.get(), base.get(), exponent.get(), MPFR_RNDN);
    const double error = error_in_units(ours, exact.get());
    worst = std::max(worst, error);
    if (error >= 1 && ++beyond_one_unit <= 5) {
      ADD_FAILURE() << set << ": " << error << " units off, base " << std::hex
                    << pair.base.significand << " exponent " << pair.exponent.significand;
    }
  }
  std::printf(
      "[ figures  ] %s: %zu pairs, %ld exact (%ld missed); largest error elsewhere %.4f units "
      "(%ld at one unit or more)\n",
      set.c_str(), pairs.size(), exact_cases, inexact_where_exact, worst, beyond_one_unit);
  EXPECT_EQ(inexact_where_exact, 0);
  EXPECT_EQ(beyond_one_unit, 0);
}

constexpr std::uint64_t top_bit = std::uint64_t{1} << 63;

ExtendedParts whole_number(bool negative, std::uint64_t n) {
  return testing::normalised_parts(negative, n, 64);
}

// A random number with only `bits` significant bits, so that its small
// powers are often exact.
ExtendedParts short_number(std::mt19937_64& random, int bits, int exponent) {
  // The shift binds tighter than the &, so the mask of upper bits is built first. The bit count
  // must lie in 1..64, since 0 would shift by the full width. With 1 only the top bit survives,
  // giving a power of two.
  const std::uint64_t significand = (random() | top_bit) & ~std::uint64_t{0} << (64 - bits);
  return {false, exponent, significand};
}

TEST(PowerAgainstMpfr, WholeExponentsOfShortAndLongBases) {
  std::mt19937_64 random(11);
  std::vector<Pair> pairs;
  for (int i = 0; i < 250'000; ++i) {
    const int bits = 1 + static_cast<int>(random() % 64);
    const int exponent = static_cast<int>(random() % 61) - 30;
    pairs.push_back({short_number(random, bits, exponent), whole_number(false, 1 + random() % 64)});
  }
  check_all("whole exponents 1..64", pairs);
}

TEST(PowerAgainstMpfr, RealExponents) {
  std::mt19937_64 random(12);
  std::vector<Pair> pairs;
  for (int i = 0; i < 250'000; ++i) {
    ExtendedParts base = testing::uniform_in_exponent(random, -20, 20);
    // A negative base has no real power when the exponent is not whole.
    base.negative = false;
    pairs.push_back({base, testing::uniform_in_value(random, 6)});
  }
  for (int i = 0; i < 100'000; ++i) {
    ExtendedParts base = testing::uniform_in_exponent(random, -1000, 1000);
    base.negative = false;
    pairs.push_back({base, testing::uniform_in_exponent(random, -80, 2)});
  }
  check_all("real exponents", pairs);
}

TEST(PowerAgainstMpfr, BasesNearOneWithLargeExponents) {
  std::mt19937_64 random(13);
  std::vector<Pair> pairs;
  for (int i = 0; i < 100'000; ++i) {
    const std::uint64_t offset = 1 + random() % 64;
    // Above 1 the base is 1 + offset * 2^-63. Below 1 the unsigned subtraction wraps to 2^64 -
    // offset, which with exponent -1 is 1 - offset * 2^-64, so the steps there are half as large.
    const ExtendedParts base = (random() & 1) ? ExtendedParts{false, 0, top_bit + offset}
                                              : ExtendedParts{false, -1, 0 - offset};
    pairs.push_back({base, testing::uniform_in_exponent(random, 20, 69)});
  }
  check_all("bases within 64 units of 1, exponents up to 2^70", pairs);
}

TEST(PowerAgainstMpfr, NegativeBasesAndNegativeWholeExponents) {
  std::mt19937_64 random(14);
  std::vector<Pair> pairs;
  for (int i = 0; i < 150'000; ++i) {
    const int bits = 1 + static_cast<int>(random() % 64);
    ExtendedParts base = short_number(random, bits, static_cast<int>(random() % 21) - 10);
    // Odd exponents now give negative results, and because the error is taken from signed values,
    // a wrong sign shows as a huge error. With a negative exponent only powers of two stay exact:
    // 1/3 has no finite binary form.
    base.negative = random() & 1;
    pairs.push_back({base, whole_number(random() & 1, 1 + random() % 40)});
  }
  check_all("negative bases, whole exponents of both signs", pairs);
}

// Results that are 64-bit numbers though the exponent is not whole.
TEST(PowerAgainstMpfr, ExactRootsAndFractionalPowers) {
  std::mt19937_64 random(15);
  std::vector<Pair> pairs;
  const ExtendedParts half{false, -1, top_bit}, quarter{false, -2, top_bit},
      three_halves{false, 0, top_bit | top_bit >> 1};
  for (int i = 0; i < 50'000; ++i) {
    const std::uint64_t root = 1 + random() % (std::uint64_t{1} << 32);
    pairs.push_back({whole_number(false, root * root), half});
    const std::uint64_t fourth = 1 + random() % (std::uint64_t{1} << 16);
    pairs.push_back({whole_number(false, fourth * fourth * fourth * fourth), quarter});
    // The base is a square, so its power 3/2 is the cube of the number drawn: 5 gives 25 and then
    // 125. The largest, 2^21, gives 2^63, which still fits 64 bits.
    const std::uint64_t cube = 1 + random() % (std::uint64_t{1} << 21);
    pairs.push_back({whole_number(false, cube * cube), three_halves});
  }
  check_all("exact roots and powers of 1/2, 1/4, 3/2", pairs);
}

}  // namespace
}  // namespace vp
