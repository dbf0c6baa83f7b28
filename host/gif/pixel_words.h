#pragma once

#include <cstdint>
#include <span>

namespace vp {

// Passes over rows of colour numbers, eight pixels at a time as one 64-bit
// word: a recording looks at every pixel of each changed rectangle several
// times a frame, and byte by byte that costs more than the frame itself.

// Copies `now` over `shown`, and writes to `out` each pixel of `now` that
// differs from `shown`, `marker` for each that does not.
void mark_unchanged(std::span<const std::uint8_t> now, std::span<std::uint8_t> shown,
                    std::span<std::uint8_t> out, std::uint8_t marker);

bool contains(std::span<const std::uint8_t> pixels, std::uint8_t colour);

void replace_all(std::span<std::uint8_t> pixels, std::uint8_t from, std::uint8_t to);

}  // namespace vp
