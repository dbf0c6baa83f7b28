#pragma once

#include <cstdint>

namespace vp {

// A GIF counts its delays in hundredths of a second, and a frame at 60 a
// second lasts 1 2/3 of them: rounding each delay on its own would drift by
// seconds a minute. So each delay runs to the hundredth, rounded down, at
// which its picture ends; the remainder carries into the next delay, and the
// total is never more than 1/100 s short of the time recorded.
class GifClock {
 public:
  explicit GifClock(int frames_per_second) : frames_per_second_(frames_per_second) {}

  // The delay of a picture shown for `frames` frame periods, in 1/100 s.
  int delay_for(std::int64_t frames) {
    const std::int64_t start = hundredths(frames_elapsed_);
    frames_elapsed_ += frames;
    return static_cast<int>(hundredths(frames_elapsed_) - start);
  }

 private:
  std::int64_t hundredths(std::int64_t frames) const { return frames * 100 / frames_per_second_; }

  int frames_per_second_;
  std::int64_t frames_elapsed_ = 0;
};

}  // namespace vp
