// The accurate path of the sine and cosine: 256 bits, for the arguments
// whose fast value lies too near a rounding boundary to decide.
#include "real/argument_reduction.h"
#include "real/sine_cosine.h"
#include "real/sine_cosine_constants.h"

namespace vp {

namespace detail {

namespace {

// c_0 - v (c_1 - v (c_2 - ...)), the terms from `wide` on at half the
// width: they reach the result multiplied by v^wide, so their shorter
// arithmetic is harmless and twice as quick. Every partial sum stays
// positive: each coefficient exceeds the next by a factor of at least 12 and
// v < 2^-14.
template <std::size_t N, std::size_t K>
Fraction<N> series(const Fraction<N>& v, const std::array<Fraction<N>, K>& coefficients,
                   std::size_t wide) {
  constexpr std::size_t half = N / 2;
  const Fraction<half> v_narrow = truncated<half>(v);
  Fraction<half> tail = truncated<half>(coefficients[K - 1]);
  for (std::size_t j = K - 1; j-- > wide;) {
    tail = truncated<half>(coefficients[j]) - v_narrow * tail;
  }
  Fraction<N> sum = widened<N>(tail);
  for (std::size_t j = wide; j-- > 0;) sum = coefficients[j] - v * sum;
  return sum;
}

template <std::size_t N>
Fraction<N> low_word_unit(std::uint64_t count) {
  Fraction<N> f;
  f.word[0] = count;
  return f;
}

// sin |y| or cos |y| for the reduced argument, |y| <= pi/4.
//
// Error bound. u = 2^-W is the unit of the working width W (256 bits) and
// B = 2^24 u the budget of a series.
// A product is truncated, within u below the exact one; a generated constant
// is within u/2; sums and differences are exact; a shift left is exact, a
// shift right truncates (within u).
// 1. The reduced argument. Below pi/4 it is x itself, exact. Beyond, the
//    remainder r = x 2/pi - quadrant is known to within 2^(-W - 96) (see
//    the reduction) and |r| > 2^-72, so its normalised top W bits are within
//    2u + 2^-24 u < 2.01u relatively; times pi/4 (within 0.64u relatively)
//    and truncated (within u / 0.39 = 2.6u relatively, the product being at
//    least 0.39): |y| is within 5.3u relatively.
// 2. The series Q(v) of (1 - cos z) / z^2 and R(v) of (z - sin z) / z^3, at
//    v < 2^-14. The generator chose their lengths and wide terms so that the
//    tail and the half-width terms stay within B 2^14 / 2 for Q and B 2^21 / 2
//    for R (Q reaches 1 - cos z times v, R reaches sin z times z v, z below
//    2^-7); the wide Horner steps add u/2 + u each, below 2u in all.
// 3. |y| < 2^-7: v = y^2 shifted right by at least 14 is within 1.01u plus
//    2^-14 times the 10.6u relative of y's own error, below 1.02u.
//    sin |y| = y - y (v R): v R is within u + v (B 2^20 + 2u) + R 1.02u <
//    B/2^6 + 1.2u, y times it within B/2^6 + 2.2u, so the difference (at
//    least 0.49 in units of y's exponent) is within B/2^5 + 4.5u relatively;
//    with y's own error (passed on unchanged) within B/2^5 + 9.8u.
//    cos |y| = (1 - u) - v Q is within 2u + v (B 2^13 + 2u) + 0.5 1.02u <
//    B/2 + 2.6u, and y's error moves it by at most 2^-7 5.3u.
// 4. 2^-7 <= |y|: y in fixed point within 5.3u |y| + u < 5.2u, split as
//    i/128 + z, z < 2^-7 exact. v = z^2 within u. sin z = z - z (v R) within
//    u + z (u + v (B 2^20 + 2u) + R u) < B/2 + 1.1u; 1 - cos z = v Q within
//    u + v (B 2^13 + 2u) + Q u < B/2 + 1.6u. sin(a + z) = S - S (1 - cos z)
//    + C sin z: S within u/2, the first product within u + S (B/2 + 1.6u),
//    the second within u + C (B/2 + 1.1u): B (S + C)/2 + 5.3u < 0.87B, and y's
//    error adds at most 5.2u (the derivatives are at most 1): below 0.88B
//    against a sine of at least sin(1/128) > 2^-7 / 1.0001, so 113B
//    relatively. The cosine, C - C (1 - cos z) - S sin z, is within the same
//    0.88B against at least 0.707: 1.3B relatively.
// So every approximation is within 113B < 2^7 B = 2^(31 - W) of the exact
// value, relatively (2^-225); normalising shifts left only, exactly. The
// rounding test leaves 2^31 units of the last place on either side of the
// approximation.
template <std::size_t N>
Approximation<N> sine_or_cosine_of_reduced(const ReducedArgument<N>& y, bool cosine) {
  using Constants = SineCosineConstants<N>;
  const auto q = [](const Fraction<N>& v) {
    return series(v, Constants::one_minus_cosine_series, Constants::one_minus_cosine_wide_terms);
  };
  const auto r = [](const Fraction<N>& v) {
    return series(v, Constants::sine_remainder_series, Constants::sine_remainder_wide_terms);
  };
  if (y.exponent <= -7) {
    const Fraction<N> v = shifted_right(y.mantissa * y.mantissa, -2 * y.exponent);
    // 1 - u stands for 1, which the fractions cannot hold.
    if (cosine) return normalised(Fraction<N>{} - low_word_unit<N>(1) - v * q(v), 0);
    return normalised(y.mantissa - y.mantissa * (v * r(v)), y.exponent);
  }
  // |y| = i/128 + z, the table holding sin and cos of i/128.
  Fraction<N> z = shifted_right(y.mantissa, -y.exponent);
  const std::size_t i = static_cast<std::size_t>(z.top() >> 57);
  z.word[N - 1] &= ~std::uint64_t{0} >> 7;
  const Fraction<N> v = z * z;
  const Fraction<N> sine_z = z - z * (v * r(v));
  const Fraction<N> one_minus_cosine_z = v * q(v);
  const Fraction<N>& sine_a = Constants::sine_table[i - 1];
  const Fraction<N>& cosine_a = Constants::cosine_table[i - 1];
  if (cosine) {
    return normalised(cosine_a - cosine_a * one_minus_cosine_z - sine_a * sine_z, 0);
  }
  return normalised(sine_a - sine_a * one_minus_cosine_z + cosine_a * sine_z, 0);
}

// sin(quadrant pi/2 + y) for |x| = quadrant pi/2 + y (cos x being sin of
// |x| + pi/2, one quadrant on).
template <std::size_t N>
Approximation<N> sine_at_quadrant(ExtendedParts x, unsigned quadrants_on) {
  const ReducedArgument<N> y = reduce_argument<N>(x.significand, x.exponent);
  const unsigned quadrant = (y.quadrant + quadrants_on) & 3;
  const bool cosine = quadrant & 1;
  Approximation<N> value = sine_or_cosine_of_reduced(y, cosine);
  value.negative = ((quadrant & 2) != 0) != (!cosine && y.negative);
  return value;
}

}  // namespace

Approximation<4> accurate_sine(ExtendedParts x) {
  Approximation<4> value = sine_at_quadrant<4>(x, 0);
  value.negative = value.negative != x.negative;
  return value;
}

Approximation<4> accurate_cosine(ExtendedParts x) {
  return sine_at_quadrant<4>(x, 1);
}

}  // namespace detail

}  // namespace vp
