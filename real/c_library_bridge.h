#pragma once

#include <cfloat>
#include <cmath>
#include <cstdint>

#include "real/extended.h"
#if LDBL_MANT_DIG == 64 && LDBL_MAX_EXP == 16384
#include "real/native_extended.h"
#endif

// The C library's long double functions for either extended type, until the
// program's own take their place. Both ways are exact where long double is
// the extended format; where it is wider, the way back rounds to nearest.

namespace vp {

inline long double to_long_double(long double x) {
  return x;
}

#ifdef VP_SOFT_EXTENDED_IN_USE
inline long double to_long_double(SoftExtended x) {
#if LDBL_MANT_DIG == 64 && LDBL_MAX_EXP == 16384
  return long_double_from_parts(parts_of(x));
#else
  const ExtendedParts parts = parts_of(x);
  const long double value =
      std::ldexp(static_cast<long double>(parts.significand), parts.exponent - 63);
  return parts.negative ? -value : value;
#endif
}

inline Extended from_long_double(long double value) {
#if LDBL_MANT_DIG == 64 && LDBL_MAX_EXP == 16384
  return from_parts(parts_of(value));
#else
  if (value == 0) return from_parts({std::signbit(value), 0, 0});
  int exponent = 0;
  const long double fraction = std::frexp(std::fabs(value), &exponent);  // in [1/2, 1)
  const long double significand = std::nearbyint(std::ldexp(fraction, 64));
  if (significand == 0x1p64L) return from_parts({std::signbit(value), exponent, 1ull << 63});
  return from_parts({std::signbit(value), exponent - 1, static_cast<std::uint64_t>(significand)});
#endif
}
#else
inline Extended from_long_double(long double value) {
  return value;
}
#endif

}  // namespace vp
