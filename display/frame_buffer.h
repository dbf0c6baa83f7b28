#pragma once

#include <array>
#include <cstdint>
#include <span>

namespace vp {

inline constexpr int screen_width = 640;
inline constexpr int screen_height = 350;

struct Rgb {
  std::uint8_t red, green, blue;
  friend constexpr bool operator==(Rgb, Rgb) = default;
};

// One palette register: the adapter's 6-bit value (bits from 5 down:
// secondary red, green, blue, then red, green, blue) and how it looks.
struct PaletteEntry {
  std::uint8_t register_value;
  Rgb rgb;
  friend constexpr bool operator==(PaletteEntry, PaletteEntry) = default;
};

using Palette = std::array<PaletteEntry, 16>;

// The colour numbers of the standard palette, by the names its entries show.
// Unscoped on purpose: a name stands wherever the services take a colour number.
enum Colour : std::int16_t {
  black,
  blue,
  green,
  cyan,
  red,
  magenta,
  brown,
  light_grey,
  dark_grey,
  light_blue,
  light_green,
  light_cyan,
  light_red,
  light_magenta,
  yellow,
  white,
};

// The palette the graphics mode loads: the 16 standard colours.
extern const Palette standard_palette;

// The colours as red, green, blue bytes one colour after another, as image
// formats and the page store a palette.
using PaletteRgbBytes = std::array<std::uint8_t, 3 * 16>;
PaletteRgbBytes rgb_bytes(const Palette& palette);

// The 640 x 350 picture as colour numbers 0..15, row by row from the top.
// Hosts read it (and its palette) to show it; only the display services write.
class FrameBuffer {
 public:
  std::uint8_t at(int x, int y) const { return pixels_[index(x, y)]; }
  void set(int x, int y, std::uint8_t colour) { pixels_[index(x, y)] = colour; }
  std::span<std::uint8_t, screen_width> row(int y) {
    return std::span<std::uint8_t, screen_width>(pixels_.data() + index(0, y), screen_width);
  }
  std::span<const std::uint8_t, screen_width> row(int y) const {
    return std::span<const std::uint8_t, screen_width>(pixels_.data() + index(0, y), screen_width);
  }
  std::span<const std::uint8_t> pixels() const { return pixels_; }
  // All rows as one run, for a drawing that steps from pixel to pixel by
  // adding a row's width rather than working out each pixel's place anew.
  std::span<std::uint8_t> writable_pixels() { return pixels_; }
  void fill(std::uint8_t colour) { pixels_.fill(colour); }

  const Palette& palette() const { return palette_; }
  void load_palette(const Palette& palette) { palette_ = palette; }

 private:
  static constexpr std::size_t index(int x, int y) {
    return static_cast<std::size_t>(y) * screen_width + static_cast<std::size_t>(x);
  }

  std::array<std::uint8_t, screen_width * screen_height> pixels_{};
  Palette palette_{};
};

}  // namespace vp
