#pragma once

#include <cstdint>
#include <string_view>

namespace vp {

// Why the program looks at the keyboard. Each look is one tick of a scripted
// run; a window host paces a frame poll and sleeps on its event queue for the
// others.
enum class KeyboardLook {
  frame_poll,   // the animation's once-a-frame poll_key: never blocks
  key_wait,     // a pass of a key wait (title, panel, closing screens)
  held,         // a pass of a check point while the run is paused
  prompt_wait,  // a pass of the wait after "Hit any key to return to system"
};

// What one frame of the animation showed, told to the host once the frame is
// complete (its readout printed, its drive phase wrapped), so that recorders
// and views can follow the motion without the program knowing them.
struct FrameReport {
  std::int64_t frame = 0;  // 1 for the first frame of the run
  double tau = 0;          // the drive phase, state(3), as the next frame starts from it
  double theta = 0;        // the angle, state(1)
  double omega = 0;        // the angular velocity, state(2)
  double A = 0;
  double time_step = 0;
  bool cleared = false;  // c cleared the picture in this frame
  double time = 0;       // simulated time since the start, never wrapped
};

// What the program needs of the machine it runs on. Each host implements it;
// the program and the display services only ever talk to the outside through it.
class Platform {
 public:
  // Asked when entering the graphics mode: can the display show it? A window
  // host opens its window here.
  virtual bool provides_graphics_mode() = 0;
  // The text screen the program started from.
  virtual void clear_text_screen() = 0;
  virtual void write_text_screen(std::string_view text) = 0;
  // Every character the console writes, in either mode, for the transcript.
  virtual void echo_console(std::string_view text) = 0;
  // Delivers waiting key events to the keyboard side and shows the frame
  // buffer when it is time to; see KeyboardLook.
  virtual void look_at_keyboard(KeyboardLook look) = 0;
  // The prompt's short moment before its key wait.
  virtual void pause_briefly() = 0;
  // Are standard input and output the console (so that a prompt can be answered)?
  virtual bool console_is_interactive() = 0;
  // Back to the display mode the program started in (closes a window).
  virtual void restore_start_mode() = 0;
  // After each frame of the animation; nothing to do for a host that neither
  // records nor shows a view of the motion.
  virtual void report_frame(const FrameReport& /*report*/) {}

 protected:
  ~Platform() = default;
};

}  // namespace vp
