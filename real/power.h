#pragma once

#include <cmath>

#include "real/extended.h"

namespace vp {

// The general power function, with no shortcut for whole exponents.
inline Extended power(Extended base, Extended exponent) {
  return std::pow(base, exponent);
}

}  // namespace vp
