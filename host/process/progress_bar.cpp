#include "host/process/progress_bar.h"

#include <unistd.h>

#include <string>

namespace vp {
namespace {

constexpr int bar_width = 30;

// Estimated from the pace so far; nothing to say before the first item.
std::string time_left(std::chrono::steady_clock::duration elapsed, std::int64_t done,
                      std::int64_t total) {
  if (done == 0) return "";
  const double seconds = std::chrono::duration<double>(elapsed).count();
  const auto left = static_cast<long long>(
      seconds / static_cast<double>(done) * static_cast<double>(total - done) + 0.5);
  return "  " + std::to_string(left) + " s left";
}

}  // namespace

ProgressBar::ProgressBar(std::FILE* stream, std::int64_t total, const char* items)
    : stream_(isatty(fileno(stream)) != 0 ? stream : nullptr), total_(total), items_(items) {}

ProgressBar::~ProgressBar() {
  if (shown_) std::fputc('\n', stream_);
}

void ProgressBar::show(std::int64_t done) {
  if (stream_ == nullptr || total_ <= 0) return;
  const std::int64_t filled = done * bar_width / total_;
  std::string bar(static_cast<std::size_t>(filled), '#');
  bar.resize(bar_width, '.');
  // The clearing escape ends the line, so that a shorter estimate leaves no
  // digits of a longer one behind.
  std::fprintf(stream_, "\r[%s] %3lld%%  %lld/%lld %s%s\x1b[K", bar.c_str(),
               static_cast<long long>(done * 100 / total_), static_cast<long long>(done),
               static_cast<long long>(total_), items_,
               time_left(std::chrono::steady_clock::now() - start_, done, total_).c_str());
  std::fflush(stream_);
  shown_ = true;
}

}  // namespace vp
