#pragma once

#include <cstddef>
#include <cstdint>

#include "real/fraction.h"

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

// For a positive x = significand 2^(exponent - 63) of at most 2^31 (the
// significand's top bit set). Beyond pi/4 the reduction takes N + 2 words of
// 2/pi: the quotient x 2/pi below 2^31 is then known to within
// 2^(32 - 64 (N + 2)), while its distance to the nearest integer, searched
// over every argument by the hand-run hardest-case search, never falls below
// 2^-72. So the top 64 N bits of the remainder are exact but for the last
// (truncated) one, to within 2^-24 of it.
template <std::size_t N>
ReducedArgument<N> reduce_argument(std::uint64_t significand, int exponent);

extern template ReducedArgument<2> reduce_argument<2>(std::uint64_t, int);
extern template ReducedArgument<4> reduce_argument<4>(std::uint64_t, int);

}  // namespace vp
