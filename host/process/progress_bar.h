#pragma once

#include <chrono>
#include <cstdint>
#include <cstdio>

namespace vp {

// A one-line progress bar for a long job, redrawn in place: percent, items
// done, time left. Only for a terminal: when the stream is not one, it
// writes nothing at all, so that logs and pipes stay clean.
class ProgressBar {
 public:
  ProgressBar(std::FILE* stream, std::int64_t total, const char* items);
  ~ProgressBar();
  ProgressBar(const ProgressBar&) = delete;
  ProgressBar& operator=(const ProgressBar&) = delete;

  void show(std::int64_t done);

 private:
  std::FILE* stream_;
  std::int64_t total_;
  const char* items_;
  bool shown_ = false;
  std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
  std::int64_t last_done_ = 0;
  std::chrono::steady_clock::time_point last_done_at_ = start_;
};

}  // namespace vp
