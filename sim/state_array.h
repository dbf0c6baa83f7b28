#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "base/run_error.h"

namespace vp {

// A state array of doubles indexed 1 to count, zero-filled. Every access tests
// its index, whether it reads or writes.
class StateArray {
 public:
  // A negative size is refused like a bad index, rather than becoming a huge
  // unsigned one.
  explicit StateArray(std::int16_t count) : count_(count), values_(checked_size(count)) {}

  // Any int, so that a loop's counter needs no 16-bit wrap of its own.
  double& operator()(int i) { return values_[position(i)]; }
  double operator()(int i) const { return values_[position(i)]; }
  std::int16_t count() const { return static_cast<std::int16_t>(count_); }

 private:
  static std::size_t checked_size(std::int16_t count) {
    if (count < 0) run_error(ErrorCode::subscript_out_of_range);
    return static_cast<std::size_t>(count);
  }

  std::size_t position(int i) const {
    if (i < 1 || i > count_) [[unlikely]]
      run_error(ErrorCode::subscript_out_of_range);
    return static_cast<std::size_t>(i - 1);
  }

  int count_;  // widened once, not at every index test
  std::vector<double> values_;
};

}  // namespace vp
