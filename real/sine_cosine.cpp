#include "real/sine_cosine.h"

#include "real/argument_reduction.h"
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
// Error bound. u = 2^-W is the unit of the working width W (128 bits on the
// fast path, 256 on the accurate one) and B = 2^24 u the budget of a series.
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
// value, relatively; normalising shifts left only, exactly. For the fast
// path that is 2^-97, and the rounding test below leaves 2^31 units of the
// last place on either side of the approximation.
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

template <std::size_t N>
Approximation<N> approximate_sine(ExtendedParts x) {
  Approximation<N> value = sine_at_quadrant<N>(x, 0);
  value.negative = value.negative != x.negative;
  return value;
}

template <std::size_t N>
Approximation<N> approximate_cosine(ExtendedParts x) {
  return sine_at_quadrant<N>(x, 1);
}

// Rounding to 64 bits goes by the bits below the top 64: above half up,
// below down. Within 2^31 units of half the exact value may lie on the other
// side; anywhere else, the exact value being within 2^31 units, it rounds
// the same way (next to a power of two there is no rounding boundary within
// 2^31 units either, the nearest being half a unit of the 64th bit away).
template <std::size_t N>
bool is_decided(const Approximation<N>& approximation) {
  const Fraction<N> below = bits_below_the_top_word(approximation.mantissa);
  constexpr Fraction<N> half = rounding_half<N>();
  const Fraction<N> distance = below < half ? half - below : below - half;
  constexpr std::uint64_t margin = std::uint64_t{1} << (log2_error_bound<N> + Fraction<N>::bits);
  return low_word_unit<N>(margin) < distance;
}

template Approximation<2> approximate_sine<2>(ExtendedParts);
template Approximation<4> approximate_sine<4>(ExtendedParts);
template Approximation<2> approximate_cosine<2>(ExtendedParts);
template Approximation<4> approximate_cosine<4>(ExtendedParts);
template bool is_decided<2>(const Approximation<2>&);
template bool is_decided<4>(const Approximation<4>&);

}  // namespace detail

namespace {

// Below 2^-32, x^3/6 and x^2/2 are below half the spacing of the 64-bit
// numbers just below x and 1, so sin x rounds to x and cos x to 1.
constexpr std::int32_t tiny_exponent = -33;
constexpr ExtendedParts one{false, 0, std::uint64_t{1} << 63};

bool is_tiny(ExtendedParts x) {
  return x.significand == 0 || x.exponent <= tiny_exponent;
}

// The fast path decides all but about one argument in 2^31; the accurate
// path, 128 bits further, decides the rest (an argument it could not decide
// would have a sine within 2^-160 of a rounding boundary; its value is then
// still the nearest but for that margin).
ExtendedParts correctly_rounded(const detail::Approximation<2>& fast,
                                const auto& accurate_approximation) {
  if (detail::is_decided(fast)) [[likely]]
    return detail::rounded(fast);
  return detail::rounded(accurate_approximation());
}

}  // namespace

ExtendedParts sine_parts(ExtendedParts x) {
  if (is_tiny(x)) return x;
  return correctly_rounded(detail::approximate_sine<2>(x),
                           [x] { return detail::approximate_sine<4>(x); });
}

ExtendedParts cosine_parts(ExtendedParts x) {
  if (is_tiny(x)) return one;
  return correctly_rounded(detail::approximate_cosine<2>(x),
                           [x] { return detail::approximate_cosine<4>(x); });
}

}  // namespace vp
