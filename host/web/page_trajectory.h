#pragma once

#include <optional>
#include <string>

#include "host/core/frame_followers.h"
#include "host/core/latest_frames.h"

namespace vp {

// The page's recorder: every frame is kept among the latest frames (which
// the page's Trajectory button saves) and told to the page, and a scripted
// run's trace, while one is open, is kept by name for the page's readers
// when it stops. A trace still open when the run ends is kept as it stands,
// as every other host keeps its files on every ending.
class PageTrajectory final : public FrameRecorder {
 public:
  explicit PageTrajectory(LatestFrames& latest) : latest_(latest) {}
  ~PageTrajectory();
  PageTrajectory(const PageTrajectory&) = delete;
  PageTrajectory& operator=(const PageTrajectory&) = delete;

  void report_frame(const FrameReport& report) override;
  void start_trace(const std::string& name);
  void stop_trace();

 private:
  LatestFrames& latest_;
  std::optional<std::string> trace_name_;
  std::string trace_;
};

}  // namespace vp
