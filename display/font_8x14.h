#pragma once

#include <array>
#include <cstdint>

namespace vp {

inline constexpr int glyph_width = 8;
inline constexpr int glyph_height = 14;

// One glyph: 14 rows from the top, bit 7 of a row is its leftmost pixel.
using Glyph = std::array<std::uint8_t, glyph_height>;

// The glyph drawn for a character code. Codes 32..126 have their own glyphs;
// every other code shows the placeholder glyph.
const Glyph& glyph_for(std::uint8_t code);
const Glyph& placeholder_glyph();

}  // namespace vp
