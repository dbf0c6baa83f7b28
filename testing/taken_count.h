#pragma once
// How many raised requests the program's thread has taken, for tests in
// which another thread raises them one at a time: each raise waits until the
// one before it is taken, so a lost raise hangs the raiser short of its count
// and a raise taken twice leaves the count ahead of the raises.

#include <condition_variable>
#include <mutex>

namespace vp::testing_support {

// The raiser sleeps on a condition variable, not in a loop: a raiser that
// spins or yields shares its core with the taker, and under an emulator or
// on a busy machine the rounds then take seconds where they need a fraction
// of one. MinGW's std::atomic::wait sleeps in growing steps, which add up to
// minutes over many raises.
class TakenCount {
 public:
  int value() {
    const std::lock_guard lock(mutex_);
    return value_;
  }
  void add_one() {
    {
      const std::lock_guard lock(mutex_);
      ++value_;
    }
    changed_.notify_one();
  }
  void wait_past(int count) {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [&] { return value_ > count; });
  }

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
  int value_ = 0;
};

}  // namespace vp::testing_support
