#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "display/platform.h"

namespace vp {

// The reports of a run's latest frames, as they came, and their trajectory
// file, written only when it is asked for: formatting each frame as it
// comes would cost more than the frame's steps. Past its capacity the
// oldest report goes for each new one, so that a long run keeps a bounded
// memory.
class LatestFrames {
 public:
  // capacity: at least one report.
  explicit LatestFrames(std::size_t capacity) : capacity_(capacity) { reports_.reserve(capacity); }

  void add(const FrameReport& report);
  std::size_t size() const { return reports_.size(); }
  // The trajectory file of the frames kept, oldest first.
  std::string trajectory_text() const;

 private:
  std::size_t capacity_;
  // Once full, a ring: the oldest report at oldest_.
  std::vector<FrameReport> reports_;
  std::size_t oldest_ = 0;
};

}  // namespace vp
