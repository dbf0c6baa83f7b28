#pragma once

#include <cstddef>

#include "real/approximation.h"
#include "real/extended_parts.h"
#include "real/real_arithmetic.h"

namespace vp {

// sin x and cos x rounded to nearest at 64 bits, for |x| up to 2^31 (the
// callers refuse larger arguments): the same bits on every machine, found
// with integer arithmetic alone.
ExtendedParts sine_parts(ExtendedParts x);
ExtendedParts cosine_parts(ExtendedParts x);

namespace detail {

// The two steps behind them, for the tests and the benchmarks.

// The value at N words (2: the fast path, 4: the accurate one), for x with
// 2^-32 <= |x| <= 2^31.
template <std::size_t N>
Approximation<N> approximate_sine(ExtendedParts x);
template <std::size_t N>
Approximation<N> approximate_cosine(ExtendedParts x);

// Whether every value within the path's error bound of the approximation
// rounds to the same 64-bit number.
template <std::size_t N>
bool is_decided(const Approximation<N>& approximation);

// The bound on |approximation - exact| / |exact|, as a power of two, for
// both widths: 2^31 units of the working width's last place.
template <std::size_t N>
constexpr int log2_error_bound = 31 - Fraction<N>::bits;

}  // namespace detail

inline Extended sine(Extended x) {
  const ExtendedParts parts = parts_of(x);
  check_trigonometric_argument(parts);
  return from_parts(sine_parts(parts));
}

inline Extended cosine(Extended x) {
  const ExtendedParts parts = parts_of(x);
  check_trigonometric_argument(parts);
  return from_parts(cosine_parts(parts));
}

}  // namespace vp
