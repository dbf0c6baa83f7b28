/*
 * Takes the visible run from start-up through the animation loop to the closing screens. Start-up
 * has to come before the first frame, since it replaces the zeros in pi, the step count and the
 * bob radius. Each frame then clamps A, draws, integrates, acts on at most one key, shows A, wraps
 * the drive phase and reports to the host. All of these work on the one pendulum held by
 * reference, so a key's change to A or the time step takes effect in the next frame's steps.
 */
#include "program/program.h"

#include "motion/amplitude_limit.h"
#include "motion/frame_motion.h"
#include "motion/start_values.h"
#include "program/code_map.h"
#include "program/key_wait.h"
#include "program/screens.h"
#include "real/real_arithmetic.h"

namespace vp {
namespace {

// One press of a multiplies A by this and one of b divides by it: 0.25 becomes 0.2525 and then, up
// to rounding, 0.25 again.
constexpr double amplitude_factor = 1.01;

// The frame's own check points around the steps and the wrap it shares with
// the runs of the motion outside the program.
constexpr FrameStepSites frame_step_sites{frame_region.step(5), frame_region.step(6),
                                          frame_region.step(7)};
// The ordinals name places, not the order of passing them: a frame passes 3 first, then 1, 5 to 7,
// 2, the key tests from 8 on, and 19 near its end.
constexpr PhaseWrapSites frame_wrap_sites{frame_region.step(19), frame_region.step(20)};

const KeyString key_a{"a"}, key_b{"b"}, key_h{"h"}, key_k{"k"}, key_c{"c"}, key_e{"e"};

}  // namespace

// The start values are copied, but the display, platform, check points, run control and pendulum
// are references and must outlive this object.
Program::Program(Display& display, Platform& platform, CheckPoints& checks, RunControl& run,
                 Pendulum& pendulum, const StartValues& start)
    : display_(display),
      platform_(platform),
      checks_(checks),
      run_(run),
      pendulum_(pendulum),
      start_(start),
      readout_(display, checks) {}

void Program::start_up() {
  Graphics& graphics = display_.graphics;
  checks_.check_point(start_up_region.step(1));
  graphics.clear_viewport();
  checks_.check_point(start_up_region.step(2));
  graphics.set_graphics_mode();

  set_up_screen_frame(display_, checks_);
  show_title_screen(display_, checks_);

  checks_.check_point(start_up_region.step(3));
  graphics.clear_viewport();
  checks_.check_point(start_up_region.step(4));
  variables_.window_half_size = 1.5;
  checks_.check_point(start_up_region.step(5));
  // A half size of 1.5 gives a radius of 0.0075 in world units.
  variables_.bob_radius = store(checked_divide(variables_.window_half_size, 200));
  checks_.check_point(start_up_region.step(6));
  const float half = to_single(variables_.window_half_size);
  const float minus_half = to_single(-variables_.window_half_size);
  graphics.set_world_window(minus_half, minus_half, half, half);

  print_side_panel(display_, checks_);
  checks_.check_point(start_up_region.step(7));
  pendulum_.state(1) = start_.angle;
  checks_.check_point(start_up_region.step(8));
  pendulum_.state(2) = start_.angular_velocity;
  checks_.check_point(start_up_region.step(9));
  pendulum_.damping = start_.damping;
  checks_.check_point(start_up_region.step(10));
  pendulum_.drive_frequency = start_.drive_frequency;
  checks_.check_point(start_up_region.step(11));
  pendulum_.A = start_.A;

  // The key that ends this wait is discarded, so pressing a or e here neither changes A nor ends
  // the animation.
  wait_for_key(display_, checks_, start_up_region.step(12));

  checks_.check_point(start_up_region.step(13));
  graphics.clear_viewport();
  checks_.check_point(start_up_region.step(14));
  pendulum_.state(3) = start_drive_phase;
  checks_.check_point(start_up_region.step(15));
  variables_.pi = program_pi;
  checks_.check_point(start_up_region.step(16));
  pendulum_.time_step = start_time_step;
  checks_.check_point(start_up_region.step(17));
  variables_.steps_per_frame = start_steps_per_frame;
}

void Program::animation_loop() {
  while (run_frame()) {
  }
}

bool Program::run_frame() {
  cleared_this_frame_ = false;
  clamp_amplitude();
  checks_.check_point(frame_region.step(1));
  // Drawn before the steps, so the picture shows the state the previous frame left, and the first
  // frame shows the starting angle.
  draw_frame(display_, checks_, pendulum_, variables_.bob_radius);
  take_steps();
  checks_.check_point(frame_region.step(2));
  variables_.pressed_key = display_.keyboard.poll_key(KeyboardLook::frame_poll);
  // Leaving here skips the readout, the wrap and the report, so the frame in which e is pressed is
  // not counted.
  if (!act_on_key()) return false;
  // A key may just have taken A past the limit: 0.55 raised once shows as 0.5555 until the next
  // frame's clamp.
  readout_.show(pendulum_.A);
  wrap_phase(pendulum_, variables_.pi, checks_, frame_wrap_sites);
  report_frame();
  return true;
}

void Program::clamp_amplitude() {
  checks_.check_point(frame_region.step(3));
  // The limit in single precision is about 0.550000012, slightly above the double stored below, so
  // a clamped A does not trip the test again until it is raised.
  if (exceeds_amplitude_limit(pendulum_.A)) {
    readout_.show_clamp();
    checks_.check_point(frame_region.step(4));
    pendulum_.A = clamped_amplitude;
  }
}

// The reports' clock is not a variable of the program: the steps just taken
// covered steps_per_frame time steps as they stood before this frame's key.
void Program::take_steps() {
  // The vp:: is needed because plain take_steps would find this member function, which takes no
  // arguments.
  vp::take_steps(pendulum_, variables_.steps_per_frame, checks_, frame_step_sites);
  // At the starting values a frame adds 4 * 0.003 = 0.012. Unlike tau, this sum is not wrapped.
  simulated_time_ += static_cast<double>(variables_.steps_per_frame) * pendulum_.time_step;
}

// Tries the keys in turn and returns at the first match, so the check points passed depend on the
// key. An empty string, meaning no key came, passes every test and lets the loop go on.
bool Program::act_on_key() {
  const KeyString& key = variables_.pressed_key;
  checks_.check_point(frame_region.step(8));
  if (key == key_a) {
    checks_.check_point(frame_region.step(9));
    pendulum_.A = store(Extended{pendulum_.A} * amplitude_factor);
    return true;
  }
  checks_.check_point(frame_region.step(10));
  if (key == key_b) {
    checks_.check_point(frame_region.step(11));
    pendulum_.A = store(checked_divide(pendulum_.A, amplitude_factor));
    return true;
  }
  checks_.check_point(frame_region.step(12));
  if (key == key_h) {
    checks_.check_point(frame_region.step(13));
    // The step count stays the same, so a longer time step makes each frame cover more motion with
    // coarser integration: 0.003 doubled to 0.006 gives 0.024 a frame.
    pendulum_.time_step = store(Extended{pendulum_.time_step} * 2);
    return true;
  }
  checks_.check_point(frame_region.step(14));
  if (key == key_k) {
    checks_.check_point(frame_region.step(15));
    pendulum_.time_step = store(checked_divide(pendulum_.time_step, 2));
    return true;
  }
  checks_.check_point(frame_region.step(16));
  if (key == key_c) {
    checks_.check_point(frame_region.step(17));
    display_.graphics.clear_viewport();
    // The number is gone only briefly, since run_frame prints A again right after the key is
    // handled.
    readout_.blank();
    cleared_this_frame_ = true;
    return true;
  }
  checks_.check_point(frame_region.step(18));
  return key != key_e;
}

// Not a step of the program: it tells the host, and changes nothing.
void Program::report_frame() {
  // The count is raised before it is passed, so the first report is number 1. Tau is already
  // wrapped here, and A and the time step include this frame's key.
  platform_.report_frame(FrameReport{++frames_shown_, pendulum_.state(3), pendulum_.state(1),
                                     pendulum_.state(2), pendulum_.A, pendulum_.time_step,
                                     cleared_this_frame_, simulated_time_});
}

void Program::show_closing_screens() {
  vp::show_closing_screens(display_, checks_, run_);
}

}  // namespace vp
