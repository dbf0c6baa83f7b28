#pragma once

#include <algorithm>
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
    storage_[wrapped(head_ + size_)] = span;
    ++size_;
  }
  FillSpan pop() {
    const FillSpan span = storage_[head_];
    head_ = wrapped(head_ + 1);
    --size_;
    return span;
  }

 private:
  // An index less than one lap past the end, brought back into the ring. Not
  // a remainder: a division at every push and pop was the slowest thing the
  // frame's small fills did.
  std::size_t wrapped(std::size_t index) const {
    return index < storage_.size() ? index : index - storage_.size();
  }

  std::span<FillSpan> storage_;
  std::size_t head_ = 0;
  std::size_t size_ = 0;
};

// One mark a pixel over caller-provided storage, all clear when it is made:
// the runs a fill with a border of another colour has painted, by their
// leftmost pixel.
class FillMarks {
 public:
  static constexpr std::size_t bits_per_word = 64;
  static constexpr std::size_t words_for(std::size_t pixels) {
    return (pixels + bits_per_word - 1) / bits_per_word;
  }

  explicit FillMarks(std::span<std::uint64_t> words) : words_(words) {
    std::fill(words_.begin(), words_.end(), 0);
  }

  // Marks the pixel; false when it was marked already.
  bool mark(std::size_t pixel) {
    std::uint64_t& word = words_[pixel / bits_per_word];
    const std::uint64_t bit = std::uint64_t{1} << (pixel % bits_per_word);
    if ((word & bit) != 0) return false;
    word |= bit;
    return true;
  }

 private:
  std::span<std::uint64_t> words_;
};

}  // namespace vp
