#pragma once

#include <cmath>
#include <numbers>
#include <vector>

#include "views/plot.h"

namespace vp {

// An angle as the plots show it, in (-pi, pi]: the remainder is exact, and
// its one tie, -pi, becomes pi.
inline double wrapped_angle(double theta) {
  const double wrapped = std::remainder(theta, 2 * std::numbers::pi);
  return wrapped == -std::numbers::pi ? std::numbers::pi : wrapped;
}

inline std::vector<Tick> angle_ticks() {
  constexpr double pi = std::numbers::pi;
  return {{-pi, "-pi"}, {-pi / 2, "-pi/2"}, {0, "0"}, {pi / 2, "pi/2"}, {pi, "pi"}};
}

}  // namespace vp
