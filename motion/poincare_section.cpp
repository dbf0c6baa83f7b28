#include "motion/poincare_section.h"

#include "motion/amplitude_limit.h"

namespace vp {

PoincareSection::PoincareSection() = default;

std::optional<SectionPoint> PoincareSection::follow(const FrameReport& report) {
  std::optional<SectionPoint> point;
  if (previous_ && report.tau < previous_->tau) point = crossing(*previous_, report);
  previous_ = report;
  return point;
}

// Over the frame, s runs from 0 (the frame before) to 1 (this one) and
// p(s) = h00 p0 + h10 dt p0' + h01 p1 + h11 dt p1' with the Hermite basis
// h00 = 2s^3 - 3s^2 + 1, h10 = s^3 - 2s^2 + s, h01 = -2s^3 + 3s^2, h11 = s^3 - s^2:
// exact at both frames in value and rate, and fourth-order accurate between.
// The crossing lies where the unwrapped tau equals one drive period.
std::optional<SectionPoint> PoincareSection::crossing(const FrameReport& before,
                                                      const FrameReport& after) {
  const double frame_time = (after.tau + after.drive_period) - before.tau;
  const double s = (after.drive_period - before.tau) / frame_time;
  if (!(s >= 0 && s <= 1)) return std::nullopt;
  const SectionPoint rate0 = rates_at(before, before);
  const SectionPoint rate1 = rates_at(after, before);
  const double h00 = (2 * s - 3) * s * s + 1;
  const double h10 = ((s - 2) * s + 1) * s;
  const double h01 = (3 - 2 * s) * s * s;
  const double h11 = (s - 1) * s * s;
  const auto curve = [&](double p0, double m0, double p1, double m1) {
    return h00 * p0 + h10 * frame_time * m0 + h01 * p1 + h11 * frame_time * m1;
  };
  return SectionPoint{curve(before.theta, rate0.theta, after.theta, rate1.theta),
                      curve(before.omega, rate0.omega, after.omega, rate1.omega)};
}

// The frame's steps ran with the A that the frame before left, as clamped
// at the frame's start, and with the time step it left.
SectionPoint PoincareSection::rates_at(const FrameReport& frame, const FrameReport& parameters) {
  rates_.A = amplitude_in_force(parameters.A);
  rates_.damping = parameters.damping;
  rates_.drive_frequency = parameters.drive_frequency;
  rates_.stage_state(1) = frame.theta;
  rates_.stage_state(2) = frame.omega;
  rates_.stage_state(3) = frame.tau;
  compute_rates(rates_, checks_.points());
  return {rates_.rate(1), rates_.rate(2)};
}

}  // namespace vp
