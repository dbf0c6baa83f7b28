#pragma once

#include <atomic>
#include <cstdint>

namespace vp {

// The requests the keyboard side (or a signal handler, or the window's close
// button) raises at any moment and the program takes at its check points.
// They are flags, not counts: raising one twice before it is taken is raising
// it once. Everything here is lock-free, so raising is async-signal-safe.
enum class Request : std::uint8_t { pause = 1, brk = 2, quit = 4 };

class Requests {
 public:
  void raise(Request request) {
    pending_.fetch_or(static_cast<std::uint8_t>(request), std::memory_order_release);
  }
  bool any_pending() const { return pending_.load(std::memory_order_relaxed) != 0; }
  // Takes every pending request at once; each is taken exactly once.
  std::uint8_t take_all() { return pending_.exchange(0, std::memory_order_acquire); }
  // Takes one request, leaving the others pending.
  bool take(Request request) {
    const auto bit = static_cast<std::uint8_t>(request);
    return (pending_.fetch_and(static_cast<std::uint8_t>(~bit), std::memory_order_acquire) & bit) !=
           0;
  }

  // pause_state as last switched at a check point; the keyboard side reads it
  // to decide what a combination means.
  bool held() const { return held_.load(std::memory_order_acquire); }
  void set_held(bool held) { held_.store(held, std::memory_order_release); }

 private:
  std::atomic<std::uint8_t> pending_{0};
  std::atomic<bool> held_{false};
  static_assert(std::atomic<std::uint8_t>::is_always_lock_free);
};

}  // namespace vp
