#pragma once

#include <cfloat>
#include <cmath>
#include <cstdint>

#include "base/run_error.h"
#include "real/bit_copy.h"
#include "real/extended.h"

namespace vp {

namespace detail {

// The smallest subnormal double is 2^-1074.
constexpr int subnormal_unit_exponent = DBL_MIN_EXP - DBL_MANT_DIG;

// Below the normal range a stored value keeps only whole multiples of the
// smallest subnormal, cut toward zero and never rounded up. The scaling by
// powers of two is exact in extended precision, so only the cut loses bits.
inline double truncate_to_subnormal(Extended value) {
  if (value == 0) return static_cast<double>(value);  // common (a pendulum at rest), nothing to cut
  const Extended units = integer_toward_zero(scaled(value, -subnormal_unit_exponent));
  return static_cast<double>(scaled(units, subnormal_unit_exponent));
}

// The store of a value whose rounded double is not above the smallest normal
// or not finite: the rare cases, kept out of the loops that store.
[[gnu::cold, gnu::noinline]] inline double store_outside_the_normal_range(Extended value) {
  if (magnitude(value) < Extended{DBL_MIN}) return truncate_to_subnormal(value);
  const double stored = static_cast<double>(value);
  if (!std::isfinite(stored)) run_error(ErrorCode::overflow);
  return stored;
}

// |stored| above the smallest normal and finite, in one unsigned comparison
// of the bits with the sign shifted out. The smallest normal itself is left
// out: a value just below it rounds up to it, and must be cut instead.
inline bool above_the_smallest_normal_and_finite(double stored) {
  const auto bits = bit_copy<std::uint64_t>(stored);
  constexpr std::uint64_t smallest_normal = std::uint64_t{0x0010000000000000} << 1;
  constexpr std::uint64_t infinity = std::uint64_t{0x7FF0000000000000} << 1;
  return (bits << 1) - (smallest_normal + 1) < infinity - (smallest_normal + 1);
}

}  // namespace detail

// The one way a computed value becomes a double variable or array element.
// The underflow flag cannot serve here (it is raised after rounding), so the
// magnitude itself is compared with the normal range. Rounding never moves
// a value across the smallest normal, only onto it, so a rounded double
// above it stands for a value that was in the normal range: the common case
// costs the conversion and one comparison.
inline double store(Extended value) {
  const double stored = static_cast<double>(value);
  if (detail::above_the_smallest_normal_and_finite(stored)) [[likely]] {
    return stored;
  }
  return detail::store_outside_the_normal_range(value);
}

// A double stored again, as a variable copied into another: it is already
// rounded, and below the normal range already a whole number of the
// smallest subnormal, so the rules leave it as it is; only a value that is
// not finite would be refused.
inline double store(double value) {
  if (!std::isfinite(value)) [[unlikely]]
    run_error(ErrorCode::overflow);
  return value;
}

inline Extended checked_divide(Extended dividend, Extended divisor) {
  if (divisor == 0) [[unlikely]] {
    run_error(dividend == 0 ? ErrorCode::overflow : ErrorCode::division_by_zero);
  }
  return dividend / divisor;
}

// Up to 2^31 the sine and cosine are computed; past it they are refused, and
// so are an infinity and a NaN, whose exponent is past every finite one. On
// the parts the functions take apart anyway: comparing the value itself
// would load it back into the x87 unit from a copy it cannot forward.
inline void check_trigonometric_argument(ExtendedParts x) {
  // Below 2^31 whatever the significand: the common case, one comparison.
  if (x.exponent < 31) [[likely]]
    return;
  constexpr std::uint64_t two_to_31_significand = std::uint64_t{1} << 63;
  const bool beyond =
      x.significand != 0 && (x.exponent > 31 || x.significand > two_to_31_significand);
  if (beyond) run_error(ErrorCode::illegal_function_call);
}

// For coordinates, radii and the readout: single precision, rounded to nearest
// (ties to even), with no silent infinity.
inline float to_single(double value) {
  const float single = static_cast<float>(value);
  if (!std::isfinite(single)) [[unlikely]]
    run_error(ErrorCode::overflow);
  return single;
}

// Rounded to nearest, ties to even. A value no 32-bit integer holds, or one
// that is not a number, ends the run with "Overflow"; the range is tested
// before the conversion, which would otherwise be undefined.
inline std::int32_t round_to_integer(Extended value) {
  const Extended rounded = nearest_integer(value);
  if (!(magnitude(rounded) <= Extended{0x1p31})) [[unlikely]]
    run_error(ErrorCode::overflow);
  const std::int64_t whole = to_int64(rounded);
  if (whole > INT32_MAX) [[unlikely]]
    run_error(ErrorCode::overflow);
  return static_cast<std::int32_t>(whole);
}

}  // namespace vp
