#include "host/changed_rectangle.h"

#include <cstring>

namespace vp {

namespace {

class PicturePair {
 public:
  PicturePair(std::span<const std::uint8_t> before, std::span<const std::uint8_t> after, int width)
      : before_(before), after_(after), width_(static_cast<std::size_t>(width)) {}

  int height() const { return static_cast<int>(before_.size() / width_); }

  // Whole rows first: memcmp compares many bytes a step, so the unchanged
  // bulk of a picture costs little.
  bool row_differs(int y) const {
    return std::memcmp(before_.data() + offset(0, y), after_.data() + offset(0, y), width_) != 0;
  }
  bool differs(int x, int y) const { return before_[offset(x, y)] != after_[offset(x, y)]; }

 private:
  std::size_t offset(int x, int y) const {
    return static_cast<std::size_t>(y) * width_ + static_cast<std::size_t>(x);
  }

  std::span<const std::uint8_t> before_, after_;
  std::size_t width_;
};

}  // namespace

PixelRectangle changed_rectangle(std::span<const std::uint8_t> before,
                                 std::span<const std::uint8_t> after, int width) {
  const PicturePair pair(before, after, width);
  int top = 0;
  int bottom = pair.height() - 1;
  while (top <= bottom && !pair.row_differs(top)) ++top;
  if (top > bottom) return {};
  while (!pair.row_differs(bottom)) --bottom;
  // Each row only needs looking at outside the columns already known to change.
  int left = width, right = -1;
  for (int y = top; y <= bottom; ++y) {
    for (int x = 0; x < left; ++x) {
      if (pair.differs(x, y)) {
        left = x;
        break;
      }
    }
    for (int x = width - 1; x > right; --x) {
      if (pair.differs(x, y)) {
        right = x;
        break;
      }
    }
  }
  return {left, top, right - left + 1, bottom - top + 1};
}

}  // namespace vp
