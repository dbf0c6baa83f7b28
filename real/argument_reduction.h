#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

#include "real/elementary_constants.h"
#include "real/fraction.h"
#include "real/uint128.h"

namespace vp {

// x = quadrant pi/2 + y with |y| <= pi/4, and |y| = mantissa 2^exponent with
// the mantissa in [1/2, 1); y is negative when `negative` is set.
template <std::size_t N>
struct ReducedArgument {
  unsigned quadrant = 0;  // modulo 4
  bool negative = false;
  Fraction<N> mantissa;
  int exponent = 0;
};

// x = significand 2^(exponent - 63), positive, the significand's top bit set:
// whether x <= pi/4. pi/4 being irrational, that is whether the significand
// is at most pi/4's top 64 bits.
constexpr bool is_within_pi_over_four(std::uint64_t significand, int exponent) {
  return exponent < -1 ||
         (exponent == -1 && significand <= elementary_constants::pi_over_four_256[0]);
}

// For a positive x = significand 2^(exponent - 63) of at most 2^31 (the
// significand's top bit set). Beyond pi/4 the reduction takes N + 2 words of
// 2/pi: the quotient x 2/pi below 2^31 is then known to within
// 2^(32 - 64 (N + 2)), while its distance to the nearest integer, searched
// over every argument by the hand-run hardest-case search, never falls below
// 2^-72. So the top 64 N bits of the remainder are exact but for the last
// (truncated) one, to within 2^-24 of it.
template <std::size_t N>
ReducedArgument<N> reduce_argument(std::uint64_t significand, int exponent);

extern template ReducedArgument<4> reduce_argument<4>(std::uint64_t, int);

// x = quadrant pi/2 + y as the fast path takes it: |y| <= pi/4 + 2^-30 in
// fixed point, 128 bits below the point.
struct FastReducedArgument {
  unsigned quadrant = 0;  // modulo 4
  bool negative = false;  // y's sign
  Uint128 magnitude = 0;  // |y| 2^128
};

// The least |y| the fast path takes, its bound resting on |y| being known
// to 2^-100 relatively; closer to a multiple of pi/2 (about one argument in
// 2^27) the accurate path reduces.
constexpr int fast_log2_least_reduced = -28;

// For x as above, at least 2^-32. Within pi/4, y = x exactly (x has no bits
// below 2^-95). Beyond, y = x - k pi/2 where k is the whole number nearest to
// t 2^(exponent - 63), t the top word of x times 2/pi's top word; t falls
// short of x 2/pi 2^(63 - exponent) by less than 2, so k is the nearest whole
// number to x 2/pi or, within 2^-31 of a half, the one below: either way
// |y| <= (1/2 + 2^-31) pi/2 < pi/4 + 2^-30. x having no bits below 2^-64,
// x - k pi/2 is exact in fixed point but for k pi/2, whose last term is
// truncated to 2^-128 and which takes pi/2 to 2^-192 (k 2^-193 < 2^-162):
// y is within 1.0001 2^-128. Nothing where |y| < 2^fast_log2_least_reduced.
inline std::optional<FastReducedArgument> reduce_argument_fast(std::uint64_t significand,
                                                               int exponent) {
  using detail::word_pair;
  if (is_within_pi_over_four(significand, exponent)) {
    // significand 2^(exponent + 65), exponent + 65 from 33 to 64, in word shifts.
    return FastReducedArgument{
        0, false, word_pair(significand >> (-1 - exponent), (significand << 1) << (exponent + 64))};
  }
  const std::uint64_t t = static_cast<std::uint64_t>(
      wide_product(significand, elementary_constants::two_over_pi_384[0]) >> 64);
  // Word shifts only (31 to 63), so that no double-word shift needs a case
  // for its count: k = floor((floor(t 2^(exponent - 62)) + 1) / 2).
  const int shift = 62 - exponent;
  const std::uint64_t k = ((t >> shift) + 1) >> 1;
  // In units of 2^-128: x = x_high 2^128 + x_low 2^64 and
  // k pi/2 = (k + a_high) 2^128 + a_low 2^64 + b + c.
  const std::uint64_t x_high = (significand >> 1) >> shift;
  const std::uint64_t x_low = significand << (exponent + 1);
  const auto& half_pi = elementary_constants::half_pi_fraction_192;  // below the point
  const Uint128 a = wide_product(k, half_pi[0]);
  const Uint128 b_and_c = wide_product(k, half_pi[1]) + detail::high_product(k, half_pi[2]);
  const auto a_low = static_cast<std::uint64_t>(a);
  const std::uint64_t middle = x_low - a_low;
  const Uint128 difference = word_pair(middle, 0) - b_and_c;
  const std::uint64_t borrows = std::uint64_t{x_low < a_low} + (word_pair(middle, 0) < b_and_c);
  // |y| < 1: the whole word is 0 or all ones, its sign.
  const std::uint64_t whole = x_high - k - static_cast<std::uint64_t>(a >> 64) - borrows;
  const std::uint64_t sign = whole >> 63;
  const Uint128 magnitude = sign ? 0 - difference : difference;
  if (magnitude >> (128 + fast_log2_least_reduced) == 0) return std::nullopt;
  return FastReducedArgument{static_cast<unsigned>(k & 3), sign != 0, magnitude};
}

}  // namespace vp
