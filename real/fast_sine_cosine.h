#pragma once

#include <array>
#include <bit>
#include <cstdint>
#include <optional>

#include "real/approximation.h"
#include "real/argument_reduction.h"
#include "real/elementary_constants.h"
#include "real/extended_parts.h"
#include "real/fraction.h"
#include "real/uint128.h"

// The fast path of the sine and cosine: every argument but those within
// 2^-28 of a multiple of pi/2, to within 2^-98 relatively, in 128-bit fixed
// point. Inline, so that it compiles into its callers with the words in
// registers; the accurate path stays out of line.

namespace vp::detail::fast {

// a b 2^-128 for double words: the top halves' product and the cross
// products' tops, the low halves' product dropped; within 3 units below
// floor(a b 2^-128).
constexpr Uint128 product(Uint128 a, Uint128 b) {
  const auto a_high = static_cast<std::uint64_t>(a >> 64);
  const auto b_high = static_cast<std::uint64_t>(b >> 64);
  return wide_product(a_high, b_high) +
         (wide_product(a_high, static_cast<std::uint64_t>(b)) >> 64) +
         (wide_product(b_high, static_cast<std::uint64_t>(a)) >> 64);
}

// The same product where a + b <= 1: each cross product's top is below its
// double word's top half, so the two sum within one word, which is quicker.
constexpr Uint128 product_within_one(Uint128 a, Uint128 b) {
  const auto a_high = static_cast<std::uint64_t>(a >> 64);
  const auto b_high = static_cast<std::uint64_t>(b >> 64);
  const std::uint64_t tops = high_product(a_high, static_cast<std::uint64_t>(b)) +
                             high_product(b_high, static_cast<std::uint64_t>(a));
  return wide_product(a_high, b_high) + tops;
}

// z^2 2^128 for z 2^128 below 2^119 (|z| <= 2^-9): z_high^2 + 2 z_high z_low
// 2^-64, which falls short by less than 2 units.
constexpr Uint128 square(Uint128 z) {
  const auto high = static_cast<std::uint64_t>(z >> 64);
  return wide_product(high, high) + (wide_product(high, static_cast<std::uint64_t>(z)) >> 63);
}

// What the series of z take from v = z^2 <= 2^-18: v 2^128, and v 2^81 in
// one word (below 2^63) for the tails.
struct Square {
  Uint128 value;
  std::uint64_t word;
};

constexpr Square square_of(Uint128 z) {
  const Uint128 v = square(z);
  return {v, static_cast<std::uint64_t>(v >> (128 - elementary_constants::fast_square_log2_scale))};
}

// c_0 - v (c_1 - v c_2), each coefficient scaled 2^17 less than the one
// before, as the generator wrote them: a word times v's word loses just that.
constexpr std::uint64_t tail(std::uint64_t v_word, const std::array<std::uint64_t, 3>& c) {
  return c[0] - high_product(v_word, c[1] - high_product(v_word, c[2]));
}

// 1 - cos z = v/2 - v^2 q(v) in units of 2^-128, q the generated tail of
// 1/4! - v/6! + v^2/8!.
constexpr Uint128 one_minus_cosine(const Square& v) {
  using namespace elementary_constants;
  const std::uint64_t v_squared = high_product(v.word, v.word);  // v^2 2^98
  const std::uint64_t term = high_product(v_squared, tail(v.word, one_minus_cosine_tail));
  constexpr int term_scale = 2 * fast_square_log2_scale - 128 + one_minus_cosine_tail_log2_scale;
  return (v.value >> 1) - (Uint128{term} << (128 - term_scale));
}

// g(v) = (z - sin z) / z^3 = 1/6 - v s(v) in units of 2^-128, s the
// generated tail of 1/5! - v/7! + v^2/9!.
constexpr Uint128 sine_remainder(const Square& v) {
  using namespace elementary_constants;
  const std::uint64_t term = high_product(v.word, tail(v.word, sine_remainder_tail));
  constexpr int term_scale = fast_square_log2_scale - 64 + sine_remainder_tail_log2_scale;
  return word_pair(one_sixth_128[0], one_sixth_128[1]) - (Uint128{term} << (128 - term_scale));
}

// The largest table index a reduced argument can ask for: the nearest to
// (pi/4 + 2^-30) 256.
constexpr std::uint64_t largest_table_index =
    (elementary_constants::pi_over_four_256[0] + (std::uint64_t{1} << 34) + 1 +
     (std::uint64_t{1} << 55)) >>
    56;
static_assert(largest_table_index <= elementary_constants::fast_sine_cosine_table.size());

// value 2^(exponent - 128), the value's top word not zero, as an
// approximation: a shift left by less than a word, in word shifts only.
inline Approximation<2> approximation_of(Uint128 value, int exponent) {
  const auto high = static_cast<std::uint64_t>(value >> 64);
  const auto low = static_cast<std::uint64_t>(value);
  const int zeros = std::countl_zero(high);
  const std::uint64_t top = (high << zeros) | ((low >> 1) >> (63 - zeros));
  return {false, {{low << zeros, top}}, exponent - zeros};
}

// sin |y| or cos |y| for 2^-9 <= |y| <= pi/4 + 2^-30: with a = i/256 the
// nearest table point and z = |y| - a, |z| <= 2^-9,
//   sin(a + z) = S - S (1 - cos z) + C sin z,
//   cos(a + z) = C - C (1 - cos z) - S sin z.
//
// Error bound, for this and near_zero. u = 2^-128. A word product is
// truncated (within one unit of its scale below the exact one), `product`
// and product_within_one within 3u below; a generated constant is within
// half a unit of its scale; sums, differences and shifts left are exact,
// shifts right truncate.
// 1. y: exact within pi/4; beyond, within 1.0001u and at least 2^-28 (the
//    reduction), so within 2^-100 relatively.
// 2. v = z^2 (z = y near zero): the square falls short by less than 2u
//    (2^-8 u more from y's error), its word v 2^81 truncated: v' = word
//    2^-81 within 2^-80.99 of v, v <= 2^-18.
// 3. q = 1/4! - v/6! + v^2/8! at scales 2^68, 2^51, 2^34: the inner
//    difference is within 2^-52 + 2^-53 + 2^-51 < 2^-50.19, q within 2^-69
//    + 2^-18 2^-50.19 + 2^-68 (its own steps) + 2^-80.99/6! (v' for v) +
//    v^3/10! < 2^-75.8 (the series' remainder, alternating and decreasing):
//    within 2^-66.7 of the whole series.
// 4. 1 - cos z = v/2 - v^2 q(v). v'^2 truncated at 2^-98 is within
//    2v 2^-80.99 + 2^-98 < 2^-96.9 of v^2; times q (< 2^-4.58) and
//    truncated at 2^-102 within 2^-101.5 + 2^-36 2^-66.7 + 2^-102; v/2
//    within 2u: 1 - cos z within E_c = 2^-100.4.
// 5. s = 1/5! - v/7! + v^2/9! at scales 2^70, 2^53, 2^36, by the same steps
//    (remainder v^3/11! < 2^-79.2) within 2^-68.7; g = 1/6 - v s within
//    u/2 + 2^-80.99/5! + 2^-18 2^-68.7 + 2^-87 < 2^-85.5.
// 6. sin z = z - (z v) g: z v within 2^-9 2u + 3u < 3.1u, times g within
//    2^-27 2^-85.5 + 3.1u/6 + 3u: sin z within E_s = 2^-112.5.
// 7. The table: S and C within u/2 (a = i/256 is exact); the two products
//    and the table add P E_c + Q E_s + 7.5u (P the first factor, Q the
//    second), y's error 1.0001u more (the derivatives are at most 1).
//    The cosine is at least cos(pi/4 + 2^-30) > 0.7071: within
//    (E_c + 0.71 E_s + 8.6u) / 0.7071 < 2^-99.9 relatively. For the sine
//    P = sin a, and |y| >= a - 2^-9 >= a/2, so sin |y| >= sin(a) / 2: P E_c
//    is within 2 E_c = 2^-99.4 of it, the rest within (E_s + 8.6u) /
//    sin 2^-9 < 2^-103.5: below 2^-99.3 relatively.
// 8. Near zero, |y| < 2^-9. The sine: v g within 2^-18 2^-85.5 + 2.01u/6 +
//    3u < 2^-103.5; y's top 128 bits m (exact from y) times 1 - v g within
//    3u more, against at least 0.49: 2^-102.5, with y's own 2^-100 below
//    2^-99.7 relatively. The cosine: E_c against at least 1 - 2^-19.
// So every value is within 2^-99.3 < 2^log2_error_bound<2> = 2^-98 of the
// exact one relatively; normalising shifts left only, exactly, and the
// rounding test leaves 2^30 units of the last place on either side.
inline Approximation<2> from_table(Uint128 y, bool cosine) {
  const std::uint64_t i = (static_cast<std::uint64_t>(y >> 64) + (std::uint64_t{1} << 55)) >> 56;
  // z in two's complement, then its magnitude.
  const Uint128 offset = y - word_pair(i << 56, 0);
  const bool z_negative = (offset >> 127) != 0;
  const Uint128 z = z_negative ? 0 - offset : offset;
  const Square v = square_of(z);
  const Uint128 sine_z = z - product_within_one(product_within_one(z, v.value), sine_remainder(v));
  const Uint128 one_minus_cosine_z = one_minus_cosine(v);
  // The entry's halves picked by address rather than by selecting values.
  const std::array<std::uint64_t, 4>& entry =
      elementary_constants::fast_sine_cosine_table[static_cast<std::size_t>(i - 1)];
  const std::size_t first_half = cosine ? 2 : 0;
  const Uint128 first = word_pair(entry[first_half], entry[first_half + 1]);
  const Uint128 second = product(word_pair(entry[2 - first_half], entry[3 - first_half]), sine_z);
  // first <= cos(1/256) < 1 - 2^-17 and 1 - cos z <= 2^-19.
  const Uint128 even = first - product_within_one(first, one_minus_cosine_z);
  return approximation_of(cosine != z_negative ? even - second : even + second, 0);
}

// sin |y| or cos |y| for |y| < 2^-9 (at least 2^-33): sin y = y (1 - v g(v))
// in y's own scale, cos y = 1 - (1 - cos y).
inline Approximation<2> near_zero(Uint128 y, bool cosine) {
  const Square v = square_of(y);
  // 1 - (1 - cos y) is 2^128 less it, which the double word gives modulo 2^128.
  if (cosine) return {false, from_wide(0 - one_minus_cosine(v)), 0};
  const int zeros = std::countl_zero(static_cast<std::uint64_t>(y >> 64));
  const Uint128 mantissa = y << zeros;
  const Uint128 relative_remainder = product_within_one(v.value, sine_remainder(v));
  return approximation_of(mantissa - product(mantissa, relative_remainder), -zeros);
}

// sin(quadrant pi/2 + y) for |x| = quadrant pi/2 + y, |x| >= 2^-32 (cos x
// being sin of |x| + pi/2, one quadrant on); nothing where the reduction
// leaves the argument to the accurate path.
inline std::optional<Approximation<2>> sine_at_quadrant(ExtendedParts x, unsigned quadrants_on) {
  const std::optional<FastReducedArgument> y = reduce_argument_fast(x.significand, x.exponent);
  if (!y) return std::nullopt;
  const unsigned quadrant = (y->quadrant + quadrants_on) & 3;
  const bool cosine = quadrant & 1;
  Approximation<2> value =
      y->magnitude >> 119 ? from_table(y->magnitude, cosine) : near_zero(y->magnitude, cosine);
  value.negative = ((quadrant & 2) != 0) != (!cosine && y->negative);
  return value;
}

}  // namespace vp::detail::fast
