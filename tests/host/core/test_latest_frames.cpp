#include "host/core/latest_frames.h"

#include <gtest/gtest.h>

#include <string>

#include "host/core/trace_format.h"

namespace vp {
namespace {

FrameReport report_of_frame(std::int64_t frame) {
  return FrameReport{.frame = frame, .theta = 0.5 * static_cast<double>(frame), .A = 0.25};
}

// The trajectory file of frames first to last, as the trace writes it.
std::string trajectory_of_frames(std::int64_t first, std::int64_t last) {
  std::string text = trace_header();
  for (std::int64_t frame = first; frame <= last; ++frame)
    text += trace_line(report_of_frame(frame));
  return text;
}

TEST(LatestFrames, KeepsTheLatestFramesOldestFirst) {
  struct Case {
    std::int64_t frames_added;
    std::int64_t first_kept;
  };
  // Below the capacity, at it, one past it, and round the ring more than once.
  for (const Case& c : {Case{0, 1}, Case{3, 1}, Case{4, 1}, Case{5, 2}, Case{11, 8}}) {
    LatestFrames latest(4);
    for (std::int64_t frame = 1; frame <= c.frames_added; ++frame)
      latest.add(report_of_frame(frame));
    EXPECT_EQ(latest.size(), static_cast<std::size_t>(c.frames_added - c.first_kept + 1))
        << c.frames_added << " frames added";
    EXPECT_EQ(latest.trajectory_text(), trajectory_of_frames(c.first_kept, c.frames_added))
        << c.frames_added << " frames added";
  }
}

}  // namespace
}  // namespace vp
