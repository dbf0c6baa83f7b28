#pragma once

#include <array>

#include "base/step_site.h"
#include "sim/step_regions.h"

namespace vp {

// Every routine's stretch of addresses, in program order. A step is named by
// its ordinal at the step itself, so reformatting or commenting the code moves
// no address; a routine that gains a step gains it here too, and the check
// below stops the build if two routines would then share an address.
inline constexpr CodeRegion allocation_region{0x00F0, 1};
inline constexpr CodeRegion start_up_region{0x0100, 17};
inline constexpr CodeRegion frame_region{0x0400, 20};
// The rate function's and the stepper's regions are the simulation's own
// (sim/step_regions.h); the closing screens follow the same numbered line.
inline constexpr CodeRegion title_region{0x1000, 36};
inline constexpr std::array<CodeRegion, 3> closing_screen_regions{{
    {0x1400, 40, numbered_line},
    {0x1500, 28, numbered_line},
    {0x1600, 12, numbered_line},
}};
inline constexpr CodeRegion closing_end_region{0x1700, 1, numbered_line};
inline constexpr CodeRegion frame_set_up_region{0x2400, 4};
inline constexpr CodeRegion panel_region{0x2600, 44};
inline constexpr CodeRegion draw_frame_region{0x2800, 8};
inline constexpr CodeRegion readout_region{0x2A00, 7};

static_assert(none_overlap(std::array{
                  allocation_region, start_up_region, frame_region, rates_region, rk4_region,
                  title_region, closing_screen_regions[0], closing_screen_regions[1],
                  closing_screen_regions[2], closing_end_region, frame_set_up_region, panel_region,
                  draw_frame_region, readout_region}),
              "two routines share an address");

}  // namespace vp
