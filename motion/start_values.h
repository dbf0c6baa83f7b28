#pragma once

#include <cstdint>

namespace vp {

// The values the program starts its motion from. Anything that runs the
// motion without the program (the sweep) starts from the same ones.
inline constexpr double start_angle = 0.1;
inline constexpr double start_angular_velocity = 0;
inline constexpr double start_damping = 0.4;
inline constexpr double start_drive_frequency = 2;
inline constexpr double start_A = 0.25;
inline constexpr double start_drive_phase = 0;
inline constexpr double program_pi = 3.14159265358979;
inline constexpr double start_time_step = 0.003;
inline constexpr std::int16_t start_steps_per_frame = 4;

// The starting values a user may choose for an experiment: the start-up
// stores these instead of the constants above, and from then on the keys,
// the clamp and the phase wrap work on them as on the constants. Left as
// they are, the run is the program's own, bit for bit.
struct StartValues {
  double angle = start_angle;
  double angular_velocity = start_angular_velocity;
  double damping = start_damping;
  double drive_frequency = start_drive_frequency;
  double A = start_A;

  bool operator==(const StartValues&) const = default;
};

}  // namespace vp
