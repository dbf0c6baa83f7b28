/*
 * Appends reports until the capacity is reached, then overwrites the oldest in turn.
 */
#include "host/core/latest_frames.h"

#include "host/core/trace_format.h"

namespace vp {

void LatestFrames::add(const FrameReport& report) {
  if (reports_.size() < capacity_) {
    reports_.push_back(report);
    return;
  }
  reports_[oldest_] = report;
  oldest_ = (oldest_ + 1) % capacity_;
}

std::string LatestFrames::trajectory_text() const {
  std::string text = trace_header();
  for (std::size_t i = 0; i < reports_.size(); ++i) {
    // With three reports and oldest_ at 1 the order is 1, 2, 0.
    text += trace_line(reports_[(oldest_ + i) % reports_.size()]);
  }
  return text;
}

}  // namespace vp
