#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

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
// of offsets. A step is named by its ordinal in the routine, written at the
// step itself, so its address never depends on how the source is laid out.
struct CodeRegion {
  static constexpr unsigned step_size = 4;
  // A table-driven routine (one screen line after another) gives each row
  // this many steps.
  static constexpr unsigned steps_per_row = 4;

  std::uint16_t first_offset;
  std::uint16_t step_count;
  std::uint16_t numbered_line = 0;

  // The ordinal-th step, counted from 1. An ordinal beyond the region's steps
  // stops the build: a constant expression cannot throw.
  consteval StepSite step(unsigned ordinal) const {
    if (ordinal < 1 || ordinal > step_count) throw "a step outside its region";
    return site_of(ordinal - 1);
  }
  // The step_in_row-th step (from 0) of the row-th row (from 0); the table's
  // size is checked against rows_fit where it is defined.
  constexpr StepSite row_step(unsigned row, unsigned step_in_row) const {
    return site_of(row * steps_per_row + step_in_row);
  }
  constexpr bool rows_fit(std::size_t rows) const { return rows * steps_per_row <= step_count; }

  constexpr unsigned end_offset() const { return first_offset + step_size * unsigned{step_count}; }
  constexpr bool overlaps(const CodeRegion& other) const {
    return first_offset < other.end_offset() && other.first_offset < end_offset();
  }

 private:
  constexpr StepSite site_of(unsigned index) const {
    return {numbered_line, static_cast<std::uint16_t>(first_offset + step_size * index)};
  }
};

// True when every address belongs to at most one of the regions.
constexpr bool none_overlap(std::span<const CodeRegion> regions) {
  for (std::size_t i = 0; i < regions.size(); ++i) {
    for (std::size_t j = i + 1; j < regions.size(); ++j) {
      if (regions[i].overlaps(regions[j])) return false;
    }
  }
  return true;
}

}  // namespace vp
