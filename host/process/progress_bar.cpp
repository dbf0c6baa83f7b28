#include "host/process/progress_bar.h"

#include <algorithm>
#include <string>

#include "host/process/terminal.h"

namespace vp {
namespace {

constexpr int bar_width = 30;

// The pace is taken at the moment the last item was done, and the time since
// then counted off, so that between two items the estimate runs down rather
// than climbing with time that has not yet shown in the count.
std::string time_left(std::chrono::steady_clock::duration until_last_done,
                      std::chrono::steady_clock::duration since_last_done, std::int64_t done,
                      std::int64_t total) {
  if (done == 0) return "";
  const double per_item =
      std::chrono::duration<double>(until_last_done).count() / static_cast<double>(done);
  const double left = per_item * static_cast<double>(total - done) -
                      std::chrono::duration<double>(since_last_done).count();
  return "  " + std::to_string(static_cast<long long>(std::max(left, 0.0) + 0.5)) + " s left";
}

}  // namespace

ProgressBar::ProgressBar(std::FILE* stream, std::int64_t total, const char* items)
    : stream_(takes_escape_sequences(stream) ? stream : nullptr), total_(total), items_(items) {}

ProgressBar::~ProgressBar() {
  if (shown_) std::fputc('\n', stream_);
}

void ProgressBar::show(std::int64_t done) {
  if (stream_ == nullptr || total_ <= 0) return;
  const auto now = std::chrono::steady_clock::now();
  if (done != last_done_) {
    last_done_ = done;
    last_done_at_ = now;
  }
  const std::int64_t filled = done * bar_width / total_;
  std::string bar(static_cast<std::size_t>(filled), '#');
  bar.resize(bar_width, '.');
  // The clearing escape ends the line, so that a shorter estimate leaves no
  // digits of a longer one behind.
  std::fprintf(stream_, "\r[%s] %3lld%%  %lld/%lld %s%s\x1b[K", bar.c_str(),
               static_cast<long long>(done * 100 / total_), static_cast<long long>(done),
               static_cast<long long>(total_), items_,
               time_left(last_done_at_ - start_, now - last_done_at_, done, total_).c_str());
  std::fflush(stream_);
  shown_ = true;
}

}  // namespace vp
