#pragma once

#include "real/exact_whole_power.h"
#include "real/extended.h"
#include "real/extended_parts.h"

namespace vp {

namespace detail {
// Every power but the exact whole ones: by repeated squaring for the other
// whole exponents, by the logarithm for the rest.
ExtendedParts power_of_any_exponent(ExtendedParts base, ExtendedParts exponent);
}  // namespace detail

// base^exponent, the same bits on every machine: the exact value whenever it
// is a 64-bit number (2^2 is exactly 4), within one unit of the last place
// otherwise. 0^negative is a division by zero, a negative base with an
// exponent that is not whole an illegal function call, a result beyond the
// format an overflow; a result below 2^-16382 is zero.
inline ExtendedParts power_parts(ExtendedParts base, ExtendedParts exponent) {
  const std::uint64_t n = detail::small_whole_number(exponent);
  if (n != 0 && base.significand != 0 && detail::whole_power_fits_64_bits(base.significand, n)) {
    return detail::exact_whole_power(base, n);
  }
  return detail::power_of_any_exponent(base, exponent);
}

// The general power function: callers pass any exponent and leave the case
// to it (the exact whole powers are one of its cases, not the caller's).
inline Extended power(Extended base, Extended exponent) {
  return from_parts(power_parts(parts_of(base), parts_of(exponent)));
}

}  // namespace vp
