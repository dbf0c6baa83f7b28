#pragma once

#include "real/extended.h"
#include "real/extended_parts.h"

namespace vp {

// base^exponent, the same bits on every machine: the exact value whenever it
// is a 64-bit number (2^2 is exactly 4), within one unit of the last place
// otherwise. 0^negative is a division by zero, a negative base with an
// exponent that is not whole an illegal function call, a result beyond the
// format an overflow; a result below 2^-16382 is zero.
ExtendedParts power_parts(ExtendedParts base, ExtendedParts exponent);

// The general power function, with no shortcut for whole exponents.
inline Extended power(Extended base, Extended exponent) {
  return from_parts(power_parts(parts_of(base), parts_of(exponent)));
}

}  // namespace vp
