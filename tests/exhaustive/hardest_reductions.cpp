// For every binade of arguments that the sine and cosine reduce (2^-1 to
// 2^31), how close x 2/pi comes to a whole number: a proven lower bound from
// the continued fraction of 2^(e - 62) / pi (no m below the next convergent's
// denominator beats the last convergent), and the hardest arguments found
// among the convergents' small combinations, each checked against MPFR. The
// reduction's error analysis rests on the bound staying above 2^-72. Seconds
// of work, but it needs MPFR and prints a table for reading, so it is built
// and run by hand:
//
//   cmake --build build/dev --target hardest_reductions
//   build/dev/tests/hardest_reductions
//
// Exit status 0 when the bound holds and every value agrees, 1 otherwise.
#include <gmp.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <vector>

#include "real/sine_cosine.h"
#include "real/uint128.h"
#include "tests/real/mpfr_reference.h"

namespace {

using vp::ExtendedParts;
using vp::testing::Mpfr;

constexpr mpfr_prec_t precision = 2000;
constexpr double required_log2_bound = -72;

// log2 of the distance from m alpha to the nearest whole number.
double log2_distance(mpfr_ptr alpha, std::uint64_t m) {
  Mpfr product(precision), whole(precision), multiplier(64);
  mpfr_set_uj(multiplier.get(), m, MPFR_RNDN);
  mpfr_mul(product.get(), alpha, multiplier.get(), MPFR_RNDN);
  mpfr_round(whole.get(), product.get());
  mpfr_sub(product.get(), product.get(), whole.get(), MPFR_RNDN);
  mpfr_abs(product.get(), product.get(), MPFR_RNDN);
  mpfr_log2(product.get(), product.get(), MPFR_RNDN);
  return mpfr_get_d(product.get(), MPFR_RNDN);
}

// The denominators of the convergents of alpha below 2^64, in order.
std::vector<std::uint64_t> convergent_denominators(mpfr_ptr alpha) {
  Mpfr rest(precision), whole(precision);
  mpfr_set(rest.get(), alpha, MPFR_RNDN);
  mpz_t previous, current, next, quotient;
  mpz_init_set_ui(previous, 1);  // q_-2 = 1, q_-1 = 0
  mpz_init_set_ui(current, 0);
  mpz_inits(next, quotient, nullptr);
  std::vector<std::uint64_t> denominators;
  for (;;) {
    mpfr_floor(whole.get(), rest.get());
    mpfr_get_z(quotient, whole.get(), MPFR_RNDN);
    mpz_mul(next, quotient, current);
    mpz_add(next, next, previous);
    if (mpz_sizeinbase(next, 2) > 64) break;
    if (mpz_sgn(next) > 0) denominators.push_back(mpz_get_ui(next));
    mpz_set(previous, current);
    mpz_set(current, next);
    mpfr_sub(rest.get(), rest.get(), whole.get(), MPFR_RNDN);
    mpfr_ui_div(rest.get(), 1, rest.get(), MPFR_RNDN);
  }
  mpz_clears(previous, current, next, quotient, nullptr);
  return denominators;
}

bool agrees_with_mpfr(ExtendedParts x) {
  Mpfr argument(64), expected(64);
  vp::testing::set_mpfr(argument.get(), x);
  mpfr_sin(expected.get(), argument.get(), MPFR_RNDN);
  const bool sine = vp::sine_parts(x) == vp::testing::parts_of_mpfr(expected.get());
  mpfr_cos(expected.get(), argument.get(), MPFR_RNDN);
  return sine && vp::cosine_parts(x) == vp::testing::parts_of_mpfr(expected.get());
}

// Where the binade's quotients [2^63 alpha, 2^64 alpha) hold no whole number
// (the lowest binades), their distance to the nearest one; 0 otherwise.
double log2_range_distance(mpfr_ptr alpha) {
  Mpfr low(precision), high(precision), below(precision), above(precision);
  mpfr_mul_2ui(low.get(), alpha, 63, MPFR_RNDN);
  mpfr_mul_2ui(high.get(), alpha, 64, MPFR_RNDN);
  mpfr_floor(below.get(), low.get());
  mpfr_ceil(above.get(), high.get());
  if (mpfr_cmp_ui(above.get(), 1) != 0 || mpfr_sgn(below.get()) != 0) return -INFINITY;
  mpfr_sub(above.get(), above.get(), high.get(), MPFR_RNDN);
  mpfr_min(low.get(), low.get(), above.get(), MPFR_RNDN);
  mpfr_log2(low.get(), low.get(), MPFR_RNDN);
  return mpfr_get_d(low.get(), MPFR_RNDN);
}

struct Candidate {
  std::uint64_t m;
  double log2_distance;
};

// Small combinations a q_K + b q_(K-1) of the last two denominators that
// land in [2^63, 2^64).
std::vector<Candidate> hardest_candidates(mpfr_ptr alpha, const std::vector<std::uint64_t>& q) {
  std::vector<Candidate> candidates;
  const std::size_t last = q.size() - 1;
  for (std::int64_t a = 1; a <= 64; ++a) {
    for (std::int64_t b = -8; b <= 8; ++b) {
      const std::uint64_t previous = last > 0 ? q[last - 1] : 0;
      const vp::Uint128 step = vp::Uint128{static_cast<std::uint64_t>(b < 0 ? -b : b)} * previous;
      vp::Uint128 m = vp::Uint128{static_cast<std::uint64_t>(a)} * q[last];
      if (b < 0 && m < step) continue;
      m = b < 0 ? m - step : m + step;
      if (m >> 63 != 1) continue;  // outside [2^63, 2^64)
      const auto value = static_cast<std::uint64_t>(m);
      candidates.push_back({value, log2_distance(alpha, value)});
    }
  }
  std::sort(candidates.begin(), candidates.end(), [](const Candidate& x, const Candidate& y) {
    return x.log2_distance < y.log2_distance;
  });
  if (candidates.size() > 4) candidates.resize(4);
  return candidates;
}

}  // namespace

int main() {
  bool holds = true;
  double weakest_bound = 0;
  std::printf("binade  proven |r| >=  hardest found  at significand        values\n");
  for (int exponent = -1; exponent <= 31; ++exponent) {
    // x 2/pi = m alpha for x = m 2^(exponent - 63).
    Mpfr alpha(precision);
    mpfr_const_pi(alpha.get(), MPFR_RNDN);
    mpfr_ui_div(alpha.get(), 1, alpha.get(), MPFR_RNDN);
    mpfr_mul_2si(alpha.get(), alpha.get(), exponent - 62, MPFR_RNDN);
    const std::vector<std::uint64_t> q = convergent_denominators(alpha.get());
    const double bound =
        std::max(log2_distance(alpha.get(), q.back()), log2_range_distance(alpha.get()));
    weakest_bound = std::min(weakest_bound, bound);
    const std::vector<Candidate> hardest = hardest_candidates(alpha.get(), q);
    bool agree = true;
    for (const Candidate& c : hardest) {
      for (const bool negative : {false, true}) {
        agree = agrees_with_mpfr({negative, exponent, c.m}) && agree;
      }
    }
    holds = holds && agree && bound > required_log2_bound;
    if (hardest.empty()) {
      std::printf("2^%-3d   2^%-9.2f    (no combination in the binade)\n", exponent, bound);
      continue;
    }
    std::printf("2^%-3d   2^%-9.2f    2^%-9.2f    0x%016jx   %s\n", exponent, bound,
                hardest.front().log2_distance, static_cast<std::uintmax_t>(hardest.front().m),
                agree ? "agree" : "DISAGREE");
  }
  mpfr_free_cache();
  std::printf("weakest proven bound 2^%.2f (the analysis needs more than 2^%.0f)\n", weakest_bound,
              required_log2_bound);
  return holds ? 0 : 1;
}
