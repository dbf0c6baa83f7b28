#pragma once

#include <cstdint>
#include <source_location>

namespace vp {

// Where a step of the program stands, for the location clause of a failure
// report: the numbered line that precedes it (0 for none) and its address, a
// code area and the step's offset within it.
struct StepSite {
  std::uint16_t numbered_line = 0;
  std::uint16_t offset = 0;

  static constexpr std::uint16_t code_area = 0x1C4E;
  friend constexpr bool operator==(StepSite, StepSite) = default;
};

// A stretch of the program's steps (one routine or screen) with its own range
// of offsets. An offset is derived from the source line of the step, so the
// same step always reports the same address, and different steps of one
// region report different ones.
struct CodeRegion {
  std::uint16_t first_offset;
  std::uint16_t numbered_line = 0;

  consteval StepSite step(std::source_location where = std::source_location::current()) const {
    return {numbered_line, static_cast<std::uint16_t>(first_offset + 4 * where.line())};
  }
  // For steps driven by a table (one screen line after another): the
  // position-th row of the table, each row with room for a few steps.
  constexpr StepSite row_step(unsigned position, unsigned step_in_row) const {
    return {numbered_line, static_cast<std::uint16_t>(first_offset + 16 * position + step_in_row)};
  }
};

}  // namespace vp
