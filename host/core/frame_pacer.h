#pragma once

#include <chrono>

namespace vp {

// When a paced run's frames are due, on whatever clock the host keeps time
// by (Duration: the time since that clock's epoch, in its own unit). Each
// frame is due one period after the one before; after a stall (a hidden
// page, a busy or slow machine) the frames go on from now instead of
// rushing to catch up.
template <typename Duration>
class FramePacer {
 public:
  // The prompt's short moment before its key wait.
  static constexpr Duration prompt_moment = std::chrono::milliseconds(250);

  // 0 frames per second: unpaced.
  explicit FramePacer(int fps)
      : period_(fps > 0 ? Duration(std::chrono::seconds(1)) / fps : Duration::zero()) {}

  bool paced() const { return period_ > Duration::zero(); }

  // When the next frame is due, told at the end of each frame.
  Duration next_frame(Duration now) {
    next_frame_ += period_;
    if (next_frame_ < now - period_) next_frame_ = now;
    return next_frame_;
  }

 private:
  Duration period_;
  Duration next_frame_{};
};

}  // namespace vp
