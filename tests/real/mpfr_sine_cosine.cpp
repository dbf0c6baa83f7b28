// Our sine and cosine against MPFR's correctly rounded values (64 bits, to
// nearest) on a million arguments, through the normal two-step evaluation
// and through the accurate path alone; with the largest error of the fast
// path's approximation seen against its proven bound.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <functional>
#include <limits>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "real/sine_cosine.h"
#include "tests/real/mpfr_reference.h"

namespace vp {
namespace {

using testing::Mpfr;

struct Function {
  const char* name;
  ExtendedParts (*ours)(ExtendedParts);
  std::optional<detail::Approximation<2>> (*fast)(ExtendedParts);
  detail::Approximation<4> (*accurate)(ExtendedParts);
  int (*reference)(mpfr_ptr, mpfr_srcptr, mpfr_rnd_t);
};

const Function functions[] = {
    {"sine", sine_parts, detail::fast_sine, detail::accurate_sine, mpfr_sin},
    {"cosine", cosine_parts, detail::fast_cosine, detail::accurate_cosine, mpfr_cos},
};

struct Tally {
  long evaluations = 0;
  long mismatches = 0;
  long accurate_mismatches = 0;
  long fast_declined = 0;
  long fast_undecided = 0;
  long accurate_undecided = 0;
  long errors_measured = 0;
  double worst_fast_error_log2 = -std::numeric_limits<double>::infinity();
};

// log2 of |approximation / exact - 1|.
double log2_relative_error(const detail::Approximation<2>& approximation, mpfr_ptr exact) {
  Mpfr value(128), error(320);
  mpfr_set_uj_2exp(value.get(), approximation.mantissa.word[1], approximation.exponent - 64,
                   MPFR_RNDN);
  Mpfr low(64);
  mpfr_set_uj_2exp(low.get(), approximation.mantissa.word[0], approximation.exponent - 128,
                   MPFR_RNDN);
  mpfr_add(value.get(), value.get(), low.get(), MPFR_RNDN);  // exact at 128 bits
  if (approximation.negative) mpfr_neg(value.get(), value.get(), MPFR_RNDN);
  mpfr_sub(error.get(), value.get(), exact, MPFR_RNDN);
  mpfr_div(error.get(), error.get(), exact, MPFR_RNDN);
  mpfr_abs(error.get(), error.get(), MPFR_RNDN);
  if (mpfr_zero_p(error.get())) return -std::numeric_limits<double>::infinity();
  mpfr_log2(error.get(), error.get(), MPFR_RNDN);
  return mpfr_get_d(error.get(), MPFR_RNDN);
}

void check(const Function& function, ExtendedParts x, bool measure_error, Tally& tally) {
  Mpfr argument(64), expected(64);
  testing::set_mpfr(argument.get(), x);
  function.reference(expected.get(), argument.get(), MPFR_RNDN);
  const ExtendedParts want = testing::parts_of_mpfr(expected.get());
  ++tally.evaluations;
  const ExtendedParts got = function.ours(x);
  if (got != want) {
    if (++tally.mismatches <= 5) {
      ADD_FAILURE() << function.name << " of significand " << std::hex << x.significand
                    << " exponent " << std::dec << x.exponent << (x.negative ? " negative" : "")
                    << ": got " << std::hex << got.significand << " want " << want.significand;
    }
  }
  if (x.significand == 0 || x.exponent < -32) return;  // answered before either path
  const std::optional<detail::Approximation<2>> fast = function.fast(x);
  if (!fast) {
    ++tally.fast_declined;
  } else if (!detail::is_decided(*fast)) {
    ++tally.fast_undecided;
  }
  const detail::Approximation<4> accurate = function.accurate(x);
  if (!detail::is_decided(accurate)) ++tally.accurate_undecided;
  if (detail::rounded(accurate) != want) ++tally.accurate_mismatches;
  if (measure_error && fast) {
    Mpfr exact(320);
    function.reference(exact.get(), argument.get(), MPFR_RNDN);
    tally.worst_fast_error_log2 =
        std::max(tally.worst_fast_error_log2, log2_relative_error(*fast, exact.get()));
    ++tally.errors_measured;
  }
}

// Every argument through both functions; the fast path's error measured on
// the first of them.
void check_all(const std::string& set, const std::vector<ExtendedParts>& arguments) {
  constexpr std::size_t measured = 20'000;
  for (const Function& function : functions) {
    Tally tally;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
      check(function, arguments[i], i < measured, tally);
    }
    std::printf(
        "[ figures  ] %s, %s: %ld evaluations, %ld mismatches; accurate path alone: %ld "
        "mismatches, %ld undecided; fast path declined %ld times, undecided %ld times; largest "
        "fast-path error 2^%.2f in %ld measured (bound 2^%d)\n",
        set.c_str(), function.name, tally.evaluations, tally.mismatches, tally.accurate_mismatches,
        tally.accurate_undecided, tally.fast_declined, tally.fast_undecided,
        tally.worst_fast_error_log2, tally.errors_measured, detail::log2_error_bound<2>);
    EXPECT_EQ(tally.mismatches, 0) << set << ", " << function.name;
    EXPECT_EQ(tally.accurate_mismatches, 0) << set << ", " << function.name;
    EXPECT_LE(tally.worst_fast_error_log2, detail::log2_error_bound<2>)
        << set << ", " << function.name;
  }
}

constexpr std::size_t uniform_count = 150'000;

std::vector<ExtendedParts> uniform_in_value(int exponent, std::uint64_t seed) {
  std::mt19937_64 random(seed);
  std::vector<ExtendedParts> arguments;
  while (arguments.size() < uniform_count) {
    const ExtendedParts x = testing::uniform_in_value(random, exponent);
    arguments.push_back(x);
  }
  return arguments;
}

// |x| <= pi/4, the significand of pi/4 being 0xc90fdaa22168c234...
bool within_pi_over_four(ExtendedParts x) {
  return x.exponent < -1 || (x.exponent == -1 && x.significand <= 0xc90fdaa22168c234);
}

TEST(SineCosineAgainstMpfr, UniformUpToPiOverFour) {
  std::vector<ExtendedParts> arguments;
  for (const ExtendedParts x : uniform_in_value(0, 1)) {
    if (within_pi_over_four(x)) arguments.push_back(x);
  }
  check_all("uniform in [-pi/4, pi/4]", arguments);
}

TEST(SineCosineAgainstMpfr, UniformUpTo1024) {
  check_all("uniform in [-1024, 1024]", uniform_in_value(10, 2));
}

TEST(SineCosineAgainstMpfr, UniformUpTo2To31) {
  check_all("uniform in [-2^31, 2^31]", uniform_in_value(31, 3));
}

TEST(SineCosineAgainstMpfr, UniformInExponent) {
  std::mt19937_64 random(4);
  std::vector<ExtendedParts> arguments;
  for (std::size_t i = 0; i < uniform_count; ++i) {
    arguments.push_back(testing::uniform_in_exponent(random, -40, 30));
  }
  arguments.push_back({false, 31, std::uint64_t{1} << 63});  // 2^31 itself
  arguments.push_back({true, 31, std::uint64_t{1} << 63});
  check_all("uniform in exponent, 2^-40 to 2^31", arguments);
}

constexpr std::uint64_t largest_multiple = 1'367'130'551;  // below 2^31 / (pi/2)

// The 64-bit number nearest to (k + fraction) pi/2 + offset.
ExtendedParts nearest_to(std::uint64_t k, double fraction, mpfr_srcptr offset) {
  Mpfr value(320), nearest(64);
  mpfr_const_pi(value.get(), MPFR_RNDN);
  mpfr_div_2ui(value.get(), value.get(), 1, MPFR_RNDN);
  mpfr_mul_d(value.get(), value.get(), static_cast<double>(k) + fraction, MPFR_RNDN);
  mpfr_add(value.get(), value.get(), offset, MPFR_RNDN);
  mpfr_set(nearest.get(), value.get(), MPFR_RNDN);
  return testing::parts_of_mpfr(nearest.get());
}

// The nearest 64-bit numbers to (k + fraction) pi/2 and their neighbours,
// alternately of both signs.
std::vector<ExtendedParts> near_points(const std::vector<std::uint64_t>& multiples,
                                       double fraction) {
  Mpfr zero(64);
  mpfr_set_zero(zero.get(), 1);
  std::vector<ExtendedParts> arguments;
  for (const std::uint64_t k : multiples) {
    const ExtendedParts x = nearest_to(k, fraction, zero.get());
    for (const std::int64_t steps : {-1, 0, 1}) {
      ExtendedParts neighbour = testing::neighbour(x, steps);
      neighbour.negative = (k & 1) != 0;
      arguments.push_back(neighbour);
    }
  }
  return arguments;
}

std::vector<std::uint64_t> random_multiples(std::uint64_t seed, int count) {
  std::mt19937_64 random(seed);
  std::vector<std::uint64_t> multiples;
  for (int i = 0; i < count; ++i) multiples.push_back(1 + random() % largest_multiple);
  return multiples;
}

// The 64-bit numbers nearest to k pi/2 and their neighbours: there the
// reduction cancels most and the results are smallest (sine) or nearest 1;
// the fast path leaves them all to the accurate one.
TEST(SineCosineAgainstMpfr, NearTheFirstMultiplesOfHalfPi) {
  std::vector<std::uint64_t> multiples;
  for (std::uint64_t k = 1; k <= 70'000; ++k) multiples.push_back(k);
  check_all("nearest to k pi/2, k = 1..70000, and neighbours", near_points(multiples, 0));
}

TEST(SineCosineAgainstMpfr, NearRandomMultiplesOfHalfPiUpTo2To31) {
  check_all("nearest to random k pi/2 up to 2^31, and neighbours",
            near_points(random_multiples(5, 90'000), 0));
}

// Half-way between multiples of pi/2 the fast reduction may take the
// multiple one off, leaving a reduced argument just beyond pi/4.
TEST(SineCosineAgainstMpfr, NearHalfWayBetweenMultiplesOfHalfPi) {
  check_all("nearest to random (k + 1/2) pi/2 up to 2^31, and neighbours",
            near_points(random_multiples(6, 30'000), 0.5));
}

// Random k pi/2 + d, |d| from 2^-30 to 2^-8 uniform in exponent: the fast
// path's reduced arguments nearest to zero, on both sides of the least it
// takes and of the table's first point.
TEST(SineCosineAgainstMpfr, CloseToRandomMultiplesOfHalfPi) {
  std::mt19937_64 random(7);
  std::vector<ExtendedParts> arguments;
  Mpfr offset(64);
  for (const std::uint64_t k : random_multiples(8, 100'000)) {
    const ExtendedParts d = testing::uniform_in_exponent(random, -30, -9);
    testing::set_mpfr(offset.get(), d);
    ExtendedParts x = nearest_to(k, 0, offset.get());
    x.negative = random() & 1;
    arguments.push_back(x);
  }
  check_all("random k pi/2 + d, |d| from 2^-30 to 2^-8, up to 2^31", arguments);
}

}  // namespace
}  // namespace vp
