#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "display/frame_buffer.h"
#include "display/platform.h"
#include "display/side_view.h"
#include "motion/motion_parameters.h"
#include "motion/poincare_section.h"
#include "views/plot.h"

namespace vp {

// The view beside the picture: the phase portrait (one dot a frame, the
// angle wrapped to (-pi, pi] across, the angular velocity up on an axis that
// widens to fit the motion, recent dots brighter), the section points where tau passes each drive
// period, the latest of them listed, and A and time_step in the caption. It follows the frame
// reports and draws into a frame buffer of its own, the picture's size and palette, which a host
// shows or writes out. Large: keep it on the heap.
class PhasePanel final : public SideView {
 public:
  // Dots younger than this many frames are kept apart, to be drawn in the
  // bright shades; older ones fade into one layer.
  static constexpr std::size_t recent_dot_count = 1000;
  // Section points kept for drawing; the oldest go first.
  static constexpr std::size_t kept_section_count = 4096;

  // The parameters of the motion it follows, for the section.
  explicit PhasePanel(const MotionParameters& parameters);

  void follow(const FrameReport& report) override;
  void draw(FrameBuffer& panel) const override;

 private:
  struct NumberedPoint {
    std::int64_t number;  // counted from the first drive period of the run
    SectionPoint point;
  };

  void clear();
  // Widens the velocity axis, if need be, so that omega fits.
  void fit_velocity(double omega);
  void add_dot(const FrameReport& report);
  void add_section_point(const SectionPoint& point);
  void draw_dots(FrameBuffer& panel) const;
  void draw_section_marks(FrameBuffer& panel) const;
  void draw_caption(FrameBuffer& panel) const;
  void draw_section_list(FrameBuffer& panel) const;

  double omega_limit_;  // the velocity axis runs from -omega_limit_ to omega_limit_
  Plot plot_;
  PoincareSection section_;
  FrameBuffer faded_dots_;
  std::array<PixelPosition, recent_dot_count> recent_dots_{};
  std::size_t recent_count_ = 0;               // how many of recent_dots_ hold dots
  std::size_t next_dot_ = 0;                   // where the next dot goes, overwriting the oldest
  std::vector<NumberedPoint> section_points_;  // oldest first
  std::int64_t periods_passed_ = 0;
  std::optional<FrameReport> latest_;
};

}  // namespace vp
