#pragma once

#include <cstdint>

#include "base/step_site.h"

namespace vp {

// The simulation's own stretches of addresses. The program's other routines
// name theirs beside the check that no two overlap (program/code_map.h), which
// sees these too.
//
// The rate function and the stepper follow the program's one numbered line.
inline constexpr std::uint16_t numbered_line = 6;
inline constexpr CodeRegion rates_region{0x0A00, 3, numbered_line};
inline constexpr CodeRegion rk4_region{0x0C00, 14, numbered_line};

}  // namespace vp
