#pragma once

#include <cstddef>
#include <cstdint>

#include "real/extended_parts.h"
#include "real/fraction.h"

namespace vp::detail {

// value = (-1)^negative mantissa 2^exponent, the mantissa in [1/2, 1): a
// result of the elementary functions before it is rounded to 64 bits.
template <std::size_t N>
struct Approximation {
  bool negative = false;
  Fraction<N> mantissa;
  int exponent = 0;
};

// A non-zero value shifted so that its top bit is set.
template <std::size_t N>
Approximation<N> normalised(const Fraction<N>& value, int exponent) {
  const int zeros = leading_zeros(value);
  return {false, shifted_left(value, zeros), exponent - zeros};
}

// The bits below the top 64, as a fraction of the same width.
template <std::size_t N>
Fraction<N> bits_below_the_top_word(const Fraction<N>& mantissa) {
  Fraction<N> below = mantissa;
  below.word[N - 1] = 0;
  return below;
}

// Half a unit of the 64th bit.
template <std::size_t N>
constexpr Fraction<N> rounding_half() {
  Fraction<N> half;
  half.word[N - 2] = std::uint64_t{1} << 63;
  return half;
}

// To nearest at 64 bits, ties to even.
template <std::size_t N>
ExtendedParts rounded(const Approximation<N>& approximation) {
  const Fraction<N> below = bits_below_the_top_word(approximation.mantissa);
  constexpr Fraction<N> half = rounding_half<N>();
  std::uint64_t significand = approximation.mantissa.top();
  std::int32_t exponent = approximation.exponent - 1;
  if (half < below || (below == half && (significand & 1))) {
    ++significand;
    if (significand == 0) {  // carried out of the top bit
      significand = std::uint64_t{1} << 63;
      ++exponent;
    }
  }
  return {approximation.negative, exponent, significand};
}

}  // namespace vp::detail
