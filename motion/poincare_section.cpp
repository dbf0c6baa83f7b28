#include "motion/poincare_section.h"

#include "motion/amplitude_limit.h"
#include "motion/drive_phase.h"
#include "real/real_arithmetic.h"

namespace vp {

PoincareSection::PoincareSection(const MotionParameters& parameters)
    : drive_period_(store(drive_period(parameters.drive_frequency, program_pi))) {
  rates_.damping = parameters.damping;
  rates_.drive_frequency = parameters.drive_frequency;
}

std::optional<SectionPoint> PoincareSection::follow(const MotionSample& sample) {
  std::optional<SectionPoint> point;
  if (previous_ && sample.tau < previous_->tau) point = crossing(*previous_, sample);
  previous_ = sample;
  return point;
}

// Over the frame, s runs from 0 (the frame before) to 1 (this one) and
// p(s) = h00 p0 + h10 dt p0' + h01 p1 + h11 dt p1' with the Hermite basis
// h00 = 2s^3 - 3s^2 + 1, h10 = s^3 - 2s^2 + s, h01 = -2s^3 + 3s^2, h11 = s^3 - s^2:
// exact at both frames in value and rate, and fourth-order accurate between.
// The crossing lies where the unwrapped tau equals one drive period.
std::optional<SectionPoint> PoincareSection::crossing(const MotionSample& before,
                                                      const MotionSample& after) {
  const double frame_time = (after.tau + drive_period_) - before.tau;
  const double s = (drive_period_ - before.tau) / frame_time;
  if (!(s >= 0 && s <= 1)) return std::nullopt;
  // The frame's steps ran with the A that the frame before left, as clamped
  // at the frame's start.
  const double A = amplitude_in_force(before.A);
  const SectionPoint rate0 = rates_at(before, A);
  const SectionPoint rate1 = rates_at(after, A);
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

SectionPoint PoincareSection::rates_at(const MotionSample& sample, double A) {
  rates_.A = A;
  rates_.stage_state(1) = sample.theta;
  rates_.stage_state(2) = sample.omega;
  rates_.stage_state(3) = sample.tau;
  compute_rates(rates_, checks_.points());
  return {rates_.rate(1), rates_.rate(2)};
}

}  // namespace vp
