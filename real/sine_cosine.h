#pragma once

#include <cstddef>
#include <optional>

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

// The two steps behind them, for the tests and the benchmarks, for x with
// 2^-32 <= |x| <= 2^31.

// The fast path's value, 128 bits, within 2^log2_error_bound<2> of the exact
// one relatively; nothing for the arguments it leaves to the accurate path
// (those within 2^-28 of a multiple of pi/2, about one in 2^27).
std::optional<Approximation<2>> fast_sine(ExtendedParts x);
std::optional<Approximation<2>> fast_cosine(ExtendedParts x);

// The accurate path's value, 256 bits.
Approximation<4> accurate_sine(ExtendedParts x);
Approximation<4> accurate_cosine(ExtendedParts x);

// The bound on |approximation - exact| / |exact| as a power of two: the
// fast path's as derived above fast::from_table, the accurate path's 2^31
// units of its last place.
template <std::size_t N>
constexpr int log2_error_bound = N == 2 ? -98 : 31 - Fraction<N>::bits;

// Whether every value within the path's error bound of the approximation
// rounds to the same 64-bit number.
//
// Rounding to 64 bits goes by the bits below the top 64: above half up,
// below down. Within the bound's units of half the exact value may lie on
// the other side; anywhere else, the exact value being within that many
// units, it rounds the same way (next to a power of two there is no rounding
// boundary within them either, the nearest being half a unit of the 64th bit
// away).
template <std::size_t N>
inline bool is_decided(const Approximation<N>& approximation) {
  constexpr std::uint64_t margin_units = std::uint64_t{1}
                                         << (log2_error_bound<N> + Fraction<N>::bits);
  if constexpr (N == 2) {
    // One word below the top: it lies within the margin of half exactly when
    // it less (half - margin), modulo 2^64, is at most twice the margin.
    const std::uint64_t from_margin =
        approximation.mantissa.word[0] - ((std::uint64_t{1} << 63) - margin_units);
    return from_margin > 2 * margin_units;
  } else {
    const Fraction<N> below = bits_below_the_top_word(approximation.mantissa);
    constexpr Fraction<N> half = rounding_half<N>();
    const Fraction<N> distance = below < half ? half - below : below - half;
    Fraction<N> margin;
    margin.word[0] = margin_units;
    return margin < distance;
  }
}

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
