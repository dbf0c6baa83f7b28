#pragma once

#include <cmath>

#include "real/real_arithmetic.h"

namespace vp {

inline Extended sine(Extended x) {
  check_trigonometric_argument(x);
  return std::sin(x);
}

inline Extended cosine(Extended x) {
  check_trigonometric_argument(x);
  return std::cos(x);
}

}  // namespace vp
