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

}  // namespace vp
