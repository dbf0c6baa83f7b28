#pragma once

#include <cstdint>
#include <ostream>
#include <span>

namespace vp {

// A rectangle of screen pixels; empty when its width is 0.
struct PixelRectangle {
  int left = 0, top = 0, width = 0, height = 0;
  bool empty() const { return width == 0; }
  friend constexpr bool operator==(PixelRectangle, PixelRectangle) = default;
  friend std::ostream& operator<<(std::ostream& out, PixelRectangle r) {
    return out << r.width << "x" << r.height << " at (" << r.left << ", " << r.top << ")";
  }
};

// The smallest rectangle holding every pixel at which two pictures of the
// given width differ; empty when they are equal.
PixelRectangle changed_rectangle(std::span<const std::uint8_t> before,
                                 std::span<const std::uint8_t> after, int width);

}  // namespace vp
