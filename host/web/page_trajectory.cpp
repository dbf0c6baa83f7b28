/*
 * Passes each reported frame to the latest frames, to the trace if one is open, and to the page;
 * the optional name alone marks a trace as open.
 */
#include "host/web/page_trajectory.h"

#include "host/core/trace_format.h"
#include "host/web/page_bridge.h"

namespace vp {

PageTrajectory::~PageTrajectory() {
  stop_trace();
}

void PageTrajectory::report_frame(const FrameReport& report) {
  latest_.add(report);
  if (trace_name_) trace_ += trace_line(report);
  vp_page_frame_shown(static_cast<double>(report.frame), report.cleared ? 1 : 0, report.A,
                      report.time_step);
}

void PageTrajectory::start_trace(const std::string& name) {
  // Hands over a trace still open before its name and text are overwritten.
  stop_trace();
  trace_name_ = name;
  trace_ = trace_header();
}

void PageTrajectory::stop_trace() {
  if (!trace_name_) return;
  vp_page_keep_text(trace_name_->c_str(), trace_.data(), trace_.size());
  trace_name_.reset();
}

}  // namespace vp
