#pragma once

#include <cstdint>

#include "base/check_point.h"
#include "display/display.h"
#include "display/keyboard.h"
#include "motion/start_values.h"
#include "program/run_control.h"
#include "program/screen_layout.h"
#include "sim/pendulum.h"

namespace vp {

// The program's own variables, beside the pendulum's.
struct ProgramVariables {
  double pi = 0;
  std::int16_t steps_per_frame = 0;
  double window_half_size = 0;
  double bob_radius = 0;
  KeyString pressed_key;
};

// The program once its state arrays exist: the start-up that follows their
// allocation, the animation loop and the closing screens.
class Program {
 public:
  Program(Display& display, Platform& platform, CheckPoints& checks, RunControl& run,
          Pendulum& pendulum, const StartValues& start);

  // Start-up steps 2 to 8: the display, the title, the panel, the starting
  // values (the chosen ones, which by default are the program's own).
  void start_up();
  // One frame of the animation; false when e leaves the loop.
  bool run_frame();
  void animation_loop();
  [[noreturn]] void show_closing_screens();

  const ProgramVariables& variables() const { return variables_; }
  const Pendulum& pendulum() const { return pendulum_; }

 private:
  void clamp_amplitude();
  // The frame's steps, and the reports' clock moved on by them.
  void take_steps();
  // False for e.
  bool act_on_key();
  void report_frame();

  Display& display_;
  Platform& platform_;
  CheckPoints& checks_;
  RunControl& run_;
  Pendulum& pendulum_;
  const StartValues start_;
  ProgramVariables variables_;
  AmplitudeReadout readout_;
  std::int64_t frames_shown_ = 0;
  double simulated_time_ = 0;
  bool cleared_this_frame_ = false;
};

}  // namespace vp
