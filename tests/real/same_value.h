#pragma once

#include "real/extended_parts.h"

namespace vp::testing {

// Equal values with equal signs (a zero's exponent means nothing).
inline bool same_value(ExtendedParts a, ExtendedParts b) {
  return a.negative == b.negative && a.significand == b.significand &&
         (a.significand == 0 || a.exponent == b.exponent);
}

}  // namespace vp::testing
