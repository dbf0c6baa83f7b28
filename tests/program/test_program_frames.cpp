// The animation frame by frame, in-process on the headless host, where the
// program's variables and the screen between two frames can be looked at.
#include <gtest/gtest.h>

#include <bit>
#include <iostream>
#include <sstream>

#include "host/core/text_readback.h"
#include "host/core/trace_format.h"
#include "host/files/atomic_file.h"
#include "host/headless/headless_host.h"
#include "host/script/key_script.h"
#include "program/session.h"
#include "testing/program_run.h"
#include "testing/scratch_folder.h"
#include "testing/sim_fixtures.h"
#include "testing/still_view.h"

namespace vp {
namespace {

KeyScript script_from_frame_1(const std::string& frame_lines) {
  // The start-up keys, then the lines from frame 1's poll on (frame n polls
  // at tick n + 2); the script never runs out.
  std::istringstream script("key x y\nwait 2\n" + frame_lines + "wait 1000000000\n");
  return parse_key_script(script, "frames", why_target_is_unwritable);
}

struct FrameRun {
  explicit FrameRun(const std::string& frame_lines, const StartValues& start = {})
      : host(script_from_frame_1(frame_lines), transcript, requests, view, recorders),
        session(host, start),
        program(session.start_up()),
        pendulum(program.pendulum()) {}

  void frames(int count) {
    for (int i = 0; i < count; ++i) ASSERT_TRUE(program.run_frame());
  }
  std::string readout(int cells) const {
    return testing::parse_textdump(text_readback(host.display().frame_buffer)).text(3, 6, cells);
  }

  std::ostringstream transcript;
  Requests requests;
  testing::StillView view;
  Recorders recorders{std::cerr, {}, SavedFileNotice::none};
  HeadlessHost host;
  Session session;
  Program& program;
  const Pendulum& pendulum;
};

TEST(Frames, ThePhaseFirstWrapsAfter262Frames) {
  FrameRun run("");
  double phase = 0;
  for (int frame = 1; frame <= 261; ++frame) {
    run.frames(1);
    ASSERT_GT(run.pendulum.state(3), phase) << "frame " << frame;
    phase = run.pendulum.state(3);
  }
  run.frames(1);
  // 1048 steps of 0.003 passed pi (as the program holds it), less one drive period.
  EXPECT_LT(run.pendulum.state(3), phase);
  EXPECT_NEAR(run.pendulum.state(3), 1048 * 0.003 - 3.14159265358979, 1e-12);
}

TEST(Frames, TheEightiethPressOfAEndsItsFrameWithTheValueAndTheNextClamps) {
  FrameRun run(testing::keys_per_frame("a", 80));
  run.frames(80);
  EXPECT_EQ(run.readout(10), " .5541788 ");
  EXPECT_GT(run.pendulum.A, 0.55);
  run.frames(1);
  EXPECT_EQ(run.pendulum.A, 0.55);
  EXPECT_EQ(run.readout(10), " .55      ");
}

TEST(Frames, TheStartingValuesAndTheFirstReadout) {
  FrameRun run("");
  EXPECT_EQ(run.pendulum.A, 0.25);
  EXPECT_EQ(run.pendulum.time_step, 0.003);
  EXPECT_EQ(run.program.variables().bob_radius, 1.5 / 200);
  EXPECT_EQ(std::bit_cast<std::uint64_t>(run.program.variables().pi), 0x400921FB54442D11u);
  EXPECT_EQ(run.readout(5), "     ");  // no value before the first frame ends
  run.frames(1);
  EXPECT_EQ(run.readout(5), " .25 ");
}

// Chosen start values take the place of the program's own in the start-up,
// and the first frame is the one the stepper makes from them: here the
// readout's " .3 " at once, where the keys reach only .2990 or .3024.
TEST(Frames, ChosenStartValuesAreWhereTheMotionStarts) {
  const StartValues start{
      .angle = -0.5, .angular_velocity = 0.25, .damping = 0.1, .drive_frequency = 3, .A = 0.3};
  FrameRun run("", start);
  EXPECT_EQ(run.readout(5), "     ");
  EXPECT_EQ(run.pendulum.A, 0.3);
  Pendulum reference = testing::start_pendulum();
  reference.state(1) = -0.5;
  reference.state(2) = 0.25;
  reference.damping = 0.1;
  reference.drive_frequency = 3;
  reference.A = 0.3;
  testing::Checks checks;
  testing::reference_frame(reference, checks.points);
  run.frames(1);
  EXPECT_EQ(run.readout(5), " .3  ");
  for (std::int16_t i = 1; i <= 3; ++i) {
    EXPECT_EQ(testing::bits_of(run.pendulum.state(i)), testing::bits_of(reference.state(i))) << i;
  }
  EXPECT_EQ(run.pendulum.damping, 0.1);
  EXPECT_EQ(run.pendulum.drive_frequency, 3);
}

// The host hears of every frame with the program's own values, bit for bit
// (17 digits tell doubles apart), cleared only in the frames that took c, and
// the time its steps have covered: the h of frame 5 doubles the steps from
// frame 6 on.
TEST(Frames, EachFrameIsReportedWithTheStateItEndsWith) {
  FrameRun run("wait 2\nkey c\nwait 2\nkey h\nwait 3\nkey c\n");
  ScratchFolder folder;
  run.recorders.start_trace(folder.file("t.csv"));
  std::string expected = trace_header();
  double time = 0;
  for (std::int64_t frame = 1; frame <= 9; ++frame) {
    run.frames(1);
    const Pendulum& p = run.pendulum;
    time += 4 * (frame <= 5 ? 0.003 : 0.006);
    expected += trace_line(FrameReport{.frame = frame,
                                       .tau = p.state(3),
                                       .theta = p.state(1),
                                       .omega = p.state(2),
                                       .A = p.A,
                                       .time_step = p.time_step,
                                       .cleared = frame == 3 || frame == 8,
                                       .time = time});
  }
  run.recorders.stop_trace();
  EXPECT_EQ(testing::read_file(folder.file("t.csv")), expected);
}

}  // namespace
}  // namespace vp
