#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace vp {

// One pending span of a flood fill: its leftmost pixel, its length, and the
// row direction still to be looked at (-1 up, +1 down).
struct FillSpan {
  std::int16_t x, y;
  std::uint16_t length;
  std::int8_t direction;
};

// A first-in first-out ring over caller-provided storage: a fill must never
// allocate, and it must notice when its work space runs out.
class FillQueue {
 public:
  explicit FillQueue(std::span<FillSpan> storage) : storage_(storage) {}

  std::size_t capacity() const { return storage_.size(); }
  bool empty() const { return size_ == 0; }
  bool full() const { return size_ == storage_.size(); }

  void push(FillSpan span) {
    storage_[(head_ + size_) % storage_.size()] = span;
    ++size_;
  }
  FillSpan pop() {
    const FillSpan span = storage_[head_];
    head_ = (head_ + 1) % storage_.size();
    --size_;
    return span;
  }

 private:
  std::span<FillSpan> storage_;
  std::size_t head_ = 0;
  std::size_t size_ = 0;
};

}  // namespace vp
