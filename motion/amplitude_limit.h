#pragma once

namespace vp {

// A is compared with 0.55 held in single precision and, when larger, set to
// the double 0.55 before the frame's steps.
inline constexpr float amplitude_limit = 0.55f;
inline constexpr double clamped_amplitude = 0.55;

inline bool exceeds_amplitude_limit(double A) {
  return A > static_cast<double>(amplitude_limit);
}

// The A that the steps of a frame use, given A as the frame before left it.
inline double amplitude_in_force(double A) {
  return exceeds_amplitude_limit(A) ? clamped_amplitude : A;
}

}  // namespace vp
