#include "real/argument_reduction.h"

#include "real/sine_cosine_constants.h"

namespace vp {

namespace {

// multiplier x the top `Words` words of 2/pi (2/pi 2^(64 Words), truncated),
// exactly, without its lowest word.
template <std::size_t Words>
Fraction<Words + 1> times_two_over_pi(Uint128 multiplier) {
  static_assert(Words <= elementary_constants::two_over_pi_384.size());
  const auto c = [](std::size_t i) { return elementary_constants::two_over_pi_384[Words - 1 - i]; };
  const std::uint64_t low = static_cast<std::uint64_t>(multiplier);
  const std::uint64_t high = static_cast<std::uint64_t>(multiplier >> 64);
  std::array<std::uint64_t, Words + 2> product{};
  std::uint64_t carry = 0;
  // Unrolled, the product's words stay in registers instead of going through
  // memory between the two passes.
#pragma GCC unroll 8
  for (std::size_t i = 0; i < Words; ++i) {
    const Uint128 p = wide_product(low, c(i)) + carry;
    product[i] = static_cast<std::uint64_t>(p);
    carry = static_cast<std::uint64_t>(p >> 64);
  }
  product[Words] = carry;
  carry = 0;
#pragma GCC unroll 8
  for (std::size_t i = 0; i < Words; ++i) {
    const Uint128 p = wide_product(high, c(i)) + product[i + 1] + carry;
    product[i + 1] = static_cast<std::uint64_t>(p);
    carry = static_cast<std::uint64_t>(p >> 64);
  }
  product[Words + 1] = carry;
  Fraction<Words + 1> without_lowest;
  for (std::size_t i = 0; i <= Words; ++i) without_lowest.word[i] = product[i + 1];
  return without_lowest;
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
  if (is_within_pi_over_four(significand, exponent)) return unreduced<N>(significand, exponent);
  // Two words more than the working width: the remainder's leading zeros
  // never reach 128.
  constexpr std::size_t words = N + 2;
  // x 2/pi = (significand 2^(exponent + 1)) (2/pi 2^(64 words)) 2^-(64 (words
  // + 1)), the multiplier below 2^96: with its lowest word dropped, the
  // product's top word holds the quotient's integer part (below 2^31) and
  // the words below it the remainder, with no shift by a varying count.
  const Fraction<words + 1> quotient =
      times_two_over_pi<words>(Uint128{significand} << (exponent + 1));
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

template ReducedArgument<4> reduce_argument<4>(std::uint64_t, int);

}  // namespace vp
