#include "host/core/changed_rectangle.h"

#include <algorithm>
#include <cstring>

namespace vp {

namespace {

// Two pictures compared a row at a time. The scans go eight pixels a step
// (memcmp of a fixed 8 bytes is one 64-bit compare), as nearly every pixel
// of a frame is unchanged and must still be looked at.
class PicturePair {
 public:
  PicturePair(std::span<const std::uint8_t> before, std::span<const std::uint8_t> after, int width)
      : before_(before), after_(after), width_(width) {}

  int height() const { return static_cast<int>(before_.size()) / width_; }

  bool row_differs(int y) const {
    return std::memcmp(at(before_, 0, y), at(after_, 0, y), static_cast<std::size_t>(width_)) != 0;
  }

  // The first column in [from, to) of row y where the pictures differ, or to.
  int first_difference(int y, int from, int to) const {
    const std::uint8_t* a = at(before_, 0, y);
    const std::uint8_t* b = at(after_, 0, y);
    int x = from;
    while (x + 8 <= to && std::memcmp(a + x, b + x, 8) == 0) x += 8;
    while (x < to && a[x] == b[x]) ++x;
    return x;
  }

  // The last column in [from, to) of row y where the pictures differ, or from - 1.
  int last_difference(int y, int from, int to) const {
    const std::uint8_t* a = at(before_, 0, y);
    const std::uint8_t* b = at(after_, 0, y);
    int x = to;
    while (x - 8 >= from && std::memcmp(a + x - 8, b + x - 8, 8) == 0) x -= 8;
    while (x > from && a[x - 1] == b[x - 1]) --x;
    return x - 1;
  }

 private:
  const std::uint8_t* at(std::span<const std::uint8_t> picture, int x, int y) const {
    return picture.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
           static_cast<std::size_t>(x);
  }

  std::span<const std::uint8_t> before_, after_;
  int width_;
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
    left = pair.first_difference(y, 0, left);
    right = std::max(right, pair.last_difference(y, std::max(right + 1, 0), width));
  }
  return {left, top, right - left + 1, bottom - top + 1};
}

}  // namespace vp
