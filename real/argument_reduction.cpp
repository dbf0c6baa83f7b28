#include "real/argument_reduction.h"

#include "real/sine_cosine_constants.h"

namespace vp {

namespace {

// significand x the top `Words` words of 2/pi (2/pi 2^(64 Words), truncated),
// exactly.
template <std::size_t Words>
Fraction<Words + 1> times_two_over_pi(std::uint64_t significand) {
  static_assert(Words <= elementary_constants::two_over_pi_384.size());
  Fraction<Words + 1> product;
  std::uint64_t carry = 0;
  for (std::size_t i = 0; i < Words; ++i) {
    const std::uint64_t word = elementary_constants::two_over_pi_384[Words - 1 - i];
    const detail::DoubleWord p = detail::DoubleWord{significand} * word + carry;
    product.word[i] = static_cast<std::uint64_t>(p);
    carry = static_cast<std::uint64_t>(p >> 64);
  }
  product.word[Words] = carry;
  return product;
}

template <std::size_t N>
ReducedArgument<N> unreduced(std::uint64_t significand, int exponent) {
  ReducedArgument<N> reduced;
  reduced.mantissa.word[N - 1] = significand;
  reduced.exponent = exponent + 1;
  return reduced;
}

}  // namespace

template <std::size_t N>
ReducedArgument<N> reduce_argument(std::uint64_t significand, int exponent) {
  // The top word of pi/4: x = significand 2^-64 is at most pi/4 exactly when the
  // significand is at most it, pi/4 being irrational.
  constexpr std::uint64_t pi_over_four_significand = elementary_constants::pi_over_four_128[0];
  if (exponent < -1 || (exponent == -1 && significand <= pi_over_four_significand)) {
    return unreduced<N>(significand, exponent);
  }
  // Two words more than the working width: the remainder's leading zeros
  // never reach 128.
  constexpr std::size_t words = N + 2;
  // x 2/pi = product 2^(exponent - 63 - 64 words): shifted right by
  // 63 - exponent (32 to 64), the product's top word holds the quotient's
  // integer part (below 2^31) and the words below it the remainder.
  const Fraction<words + 1> quotient =
      shifted_right(times_two_over_pi<words>(significand), 63 - exponent);
  ReducedArgument<N> reduced;
  reduced.quadrant = static_cast<unsigned>(quotient.top() & 3);
  Fraction<words> remainder;
  for (std::size_t i = 0; i < words; ++i) remainder.word[i] = quotient.word[i];
  // To the nearest quadrant: a remainder of a half or more counts from the next.
  if (remainder.top() >> 63) {
    reduced.quadrant = (reduced.quadrant + 1) & 3;
    reduced.negative = true;
    remainder = Fraction<words>{} - remainder;
  }
  const int zeros = leading_zeros(remainder);
  const Fraction<N> normalised = truncated<N>(shifted_left(remainder, zeros));
  // |y| = remainder pi/2 = (normalised pi/4) 2^(1 - zeros), the product in [0.39, 0.79).
  Fraction<N> y = normalised * SineCosineConstants<N>::pi_over_four;
  reduced.exponent = 1 - zeros;
  if (!(y.top() >> 63)) {
    y = shifted_left(y, 1);
    reduced.exponent -= 1;
  }
  reduced.mantissa = y;
  return reduced;
}

template ReducedArgument<2> reduce_argument<2>(std::uint64_t, int);
template ReducedArgument<4> reduce_argument<4>(std::uint64_t, int);

}  // namespace vp
