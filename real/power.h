#pragma once

#include <cmath>

#include "real/c_library_bridge.h"

namespace vp {

// The general power function, with no shortcut for whole exponents.
inline Extended power(Extended base, Extended exponent) {
  return from_long_double(std::pow(to_long_double(base), to_long_double(exponent)));
}

}  // namespace vp
