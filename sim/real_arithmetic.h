#pragma once

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <limits>

#include "base/run_error.h"

namespace vp {

// Every computation within one assignment is carried with a 64-bit
// significand and rounded to double only when it is stored; the results are
// fixed to the bit, so a wider or narrower long double would change them.
static_assert(std::numeric_limits<long double>::digits == 64,
              "this program needs a long double with a 64-bit significand (x87 extended "
              "precision); build it with GCC or Clang for x86-64");
using Extended = long double;

namespace detail {

// The smallest subnormal double is 2^-1074.
constexpr int subnormal_unit_exponent = DBL_MIN_EXP - DBL_MANT_DIG;

// Below the normal range a stored value keeps only whole multiples of the
// smallest subnormal, cut toward zero and never rounded up. The scaling by
// powers of two is exact in extended precision, so only the cut loses bits.
inline double truncate_to_subnormal(Extended value) {
  if (value == 0) return static_cast<double>(value);  // common (a pendulum at rest), nothing to cut
  const Extended units = std::trunc(std::ldexp(value, -subnormal_unit_exponent));
  return static_cast<double>(std::ldexp(units, subnormal_unit_exponent));
}

}  // namespace detail

// The one way a computed value becomes a double variable or array element.
// The underflow flag cannot serve here (it is raised after rounding), so the
// magnitude itself is compared with the normal range.
inline double store(Extended value) {
  if (std::fabs(value) < static_cast<Extended>(DBL_MIN)) [[unlikely]] {
    return detail::truncate_to_subnormal(value);
  }
  const double stored = static_cast<double>(value);
  if (!std::isfinite(stored)) [[unlikely]]
    run_error(ErrorCode::overflow);
  return stored;
}

inline Extended checked_divide(Extended dividend, Extended divisor) {
  if (divisor == 0) [[unlikely]] {
    run_error(dividend == 0 ? ErrorCode::overflow : ErrorCode::division_by_zero);
  }
  return dividend / divisor;
}

namespace detail {

// Up to 2^31 the argument reduction still yields a value (ever less accurate
// beyond 2^27); past it the sine and cosine are refused.
constexpr Extended trigonometric_limit = 2147483648.0L;

inline void check_trigonometric_argument(Extended x) {
  if (!(std::fabs(x) <= trigonometric_limit)) [[unlikely]] {
    run_error(ErrorCode::illegal_function_call);
  }
}

}  // namespace detail

inline Extended sine(Extended x) {
  detail::check_trigonometric_argument(x);
  return std::sin(x);
}

inline Extended cosine(Extended x) {
  detail::check_trigonometric_argument(x);
  return std::cos(x);
}

// The general power function, with no shortcut for whole exponents.
inline Extended power(Extended base, Extended exponent) {
  return std::pow(base, exponent);
}

// For coordinates, radii and the readout: single precision, rounded to nearest
// (ties to even), with no silent infinity.
inline float to_single(double value) {
  const float single = static_cast<float>(value);
  if (!std::isfinite(single)) [[unlikely]]
    run_error(ErrorCode::overflow);
  return single;
}

// Rounded to nearest, ties to even (the default rounding mode, never changed
// by this program); the range test comes before the cast, which would
// otherwise be undefined.
inline std::int16_t to_int16(Extended value) {
  const Extended rounded = std::nearbyint(value);
  if (!(rounded >= std::numeric_limits<std::int16_t>::min() &&
        rounded <= std::numeric_limits<std::int16_t>::max())) [[unlikely]] {
    run_error(ErrorCode::overflow);
  }
  return static_cast<std::int16_t>(rounded);
}

}  // namespace vp
