// The command line: help, version, refusals, and a script on standard input.
#include <gtest/gtest.h>

#include <cctype>
#include <sstream>
#include <tuple>

#include "host/core/trace_format.h"
#include "testing/program_run.h"
#include "testing/sim_fixtures.h"

namespace vp::testing {
namespace {

// One command line and the answer it must give. Only a piece of the output is named, so a long
// text such as that of --help is checked by several rows, one piece each.
struct OptionCase {
  std::string arguments;
  int exit_status;
  std::string in_output;    // standard output for status 0, standard error otherwise
  std::string script = "";  // script.txt in the run's folder
};

class Options : public ::testing::TestWithParam<OptionCase> {};

// Runs the program once per row. A success must leave standard error empty, so a warning beside a
// good answer fails the test too.
TEST_P(Options, AnswerWithTheRightStatusAndAClearText) {
  const OptionCase& option = GetParam();
  const HeadlessRun run = run_program(option.arguments, option.script);
  EXPECT_EQ(run.exit_status, option.exit_status) << run.errors;
  if (option.exit_status == 0) {
    EXPECT_EQ(run.errors, "");
  }
  // The status the row expects picks the stream, not the status the run returned. If the two
  // differ, the check above has already failed and this one still prints the text of the expected
  // stream.
  const std::string& output = option.exit_status == 0 ? run.transcript : run.errors;
  EXPECT_NE(output.find(option.in_output), std::string::npos) << output;
}

// The arguments are written as for a shell: '' stands for an empty argument, which must reach the
// program as such. /dev/zero has no end, so that row passes only if reading stops at the size
// limit.
INSTANTIATE_TEST_SUITE_P(
    CommandLine, Options,
    ::testing::Values(
        OptionCase{"--help", 0, "--headless SCRIPT"}, OptionCase{"--help", 0, "Ctrl+Break"},
        OptionCase{"--help", 0, "--amplitude X=0.25"}, OptionCase{"--help", 0, "(0 to 0.55)"},
        OptionCase{"--help", 0, "--drive-frequency X=2"}, OptionCase{"--help", 0, "(0.01 to 100)"},
        // The sweep chooses A itself, but takes the other starting values.
        OptionCase{"--sweep 0:0.5:2 --out d.png --amplitude 0.3", 2,
                   "--amplitude excludes --sweep"},
        OptionCase{"--version", 0, "vibrated-pendulum 1."}, OptionCase{"--fps -1", 2, "--fps"},
        OptionCase{"--scale 0", 2, "--scale"}, OptionCase{"--colour", 2, "--colour"},
        OptionCase{"--headless", 2, "--headless"},
        OptionCase{"--headless missing.txt", 2, "missing.txt"},
        // A window option beside a script is no error: the script runs to its end.
        OptionCase{"--headless script.txt --fps 0", 0, "*Break*\nHit any key",
                   "key x y\nwait 2\nbreak\nwait 1\nkey q\n"},
        OptionCase{"--fps abc", 2, "--fps: a whole number from 0 to 1000 is expected, not \"abc\""},
        OptionCase{"--scale 1.5", 2, "a whole number from 1 to 16 is expected"},
        OptionCase{"--record-every ''", 2, "a whole number from 1 to 1000 is expected"},
        OptionCase{"--headless /dev/zero", 2, "/dev/zero: it is larger than 64 MiB"},
        // Every number is written one way, and said one way when it is refused.
        OptionCase{"--sweep 0:0.5:2 --out d.png --settle 1e3", 2,
                   "--settle: a whole number from 0 to 1000000 is expected, not \"1e3\""},
        OptionCase{"--sweep 0:0.5:2 --out d.png --threads 0x4", 2,
                   "--threads: a whole number from 1 to 1024 is expected, not \"0x4\""},
        OptionCase{"--record-every 0x10", 2, "--record-every: a whole number from 1 to 1000"},
        OptionCase{"--fps +5", 2, "--fps: a whole number from 0 to 1000 is expected"},
        OptionCase{"--sweep 0:inf:2 --out d.png", 2, "FROM and TO must be numbers"},
        // An empty name is an unset variable, not a file.
        OptionCase{"--headless script.txt --record ''", 2, "--record: a file name is expected"},
        OptionCase{"--headless script.txt --trace ''", 2, "--trace: a file name is expected"},
        OptionCase{"--headless ''", 2, "--headless: a file name is expected"},
        OptionCase{"--sweep 0:0.5:2 --out ''", 2, "--out: a file name is expected"},
        // What a mode has no use for is refused, not ignored.
        OptionCase{"--sweep 0:0.5:2 --out d.png --fps 30", 2, "--fps excludes --sweep"},
        OptionCase{"--sweep 0:0.5:2 --out d.png --scale 2", 2, "--scale excludes --sweep"},
        OptionCase{"--sweep 0:0.5:2 --out d.png --phase", 2, "--phase excludes --sweep"},
        OptionCase{"--export-size 1280x720", 2, "--export-size: a size of the screen's 4:3 shape"},
        OptionCase{"--export-size 320x240", 2, "--export-size: a size from 640x350"},
        OptionCase{"--record-speed 10 --record-every 2", 2, "excludes"},
        OptionCase{"--headless script.txt --record-speed 0", 2, "--record-speed: a whole number"},
        OptionCase{"--headless script.txt --fullscreen", 2, "--fullscreen excludes --headless"}),
    [](const ::testing::TestParamInfo<OptionCase>& param_info) {
      // The index keeps names unique, since --help stands in several rows and different arguments
      // can turn into the same underscores. The second row becomes 1___help.
      std::string name = std::to_string(param_info.index) + "_";
      // A test name may hold only letters, digits and underscores. The cast is needed because
      // std::isalnum is undefined for a negative char.
      for (const char c : param_info.param.arguments)
        name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
      return name;
    });

// A starting value's option with the words of its refusal and one value beyond each end of its
// range. These texts repeat the program's limits, so a changed limit must be changed here and in
// the --help rows above.
struct StartOption {
  const char* name;
  const char* expected;  // what the refusal says is expected
  const char* over_the_limit;
  const char* under_the_limit;
};

// Pairs an option with either a literal text or one of the words "over" and "under", which stand
// for that option's own values beyond its range.
class StartValueRefused : public ::testing::TestWithParam<std::tuple<StartOption, const char*>> {};

// Every starting value is refused the same way, naming the option and what
// it takes, before anything runs: no transcript, status 2.
TEST_P(StartValueRefused, NamingTheOptionAndItsRange) {
  const auto& [option, value] = GetParam();
  // "over" and "under" are replaced here and never reach the program; any other value is passed as
  // it stands. For --damping, "over" becomes 101.
  const std::string text = std::string(value) == "over"    ? option.over_the_limit
                           : std::string(value) == "under" ? option.under_the_limit
                                                           : value;
  // The quotes keep the empty text and the leading space of " 0.3" inside one argument. The script
  // is a valid one, so the refusal can come only from the option.
  const HeadlessRun run =
      run_program(std::string("--headless script.txt ") + option.name + " '" + text + "'",
                  "key x y\nwait 2\nclose\n");
  EXPECT_EQ(run.exit_status, 2);
  EXPECT_EQ(run.transcript, "");
  // The refusal must repeat the value exactly as typed, for example: --damping: a number from 0 to
  // 100 is expected, not "101".
  EXPECT_NE(run.errors.find(std::string(option.name) + ": " + option.expected +
                            " is expected, not \"" + text + "\""),
            std::string::npos)
      << run.errors;
}

// Five options times twelve values make 60 runs. The texts 0x1p-2 (0.25), +0.3 and " 0.3" stand
// for numbers inside all five ranges, so they are refused for their spelling alone, while 1e999 is
// too large for a double.
INSTANTIATE_TEST_SUITE_P(
    Options, StartValueRefused,
    ::testing::Combine(
        ::testing::Values(StartOption{"--amplitude", "a number from 0 to 0.55", "0.56", "-0.01"},
                          StartOption{"--angle", "a number from -10 to 10", "10.5", "-11"},
                          StartOption{"--velocity", "a number from -100 to 100", "100.001", "-1e3"},
                          StartOption{"--damping", "a number from 0 to 100", "101", "-0.4"},
                          StartOption{"--drive-frequency", "a number from 0.01 to 100", "200",
                                      "0"}),
        ::testing::Values("under", "over", "nan", "inf", "-inf", "1e999", "", "two", "0.3x",
                          "0x1p-2", "+0.3", " 0.3")),
    [](const ::testing::TestParamInfo<StartValueRefused::ParamType>& param_info) {
      // The + 2 skips the leading dashes, so every option name in the table must begin with two.
      // The index tells apart the twelve values tried with one option: the first test is
      // amplitude_0.
      std::string name = std::string(std::get<0>(param_info.param).name + 2) + "_" +
                         std::to_string(param_info.index);
      // Covers the dash left inside a name such as drive-frequency.
      for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
      return name;
    });

// The values given are where the run starts: the readout's first value and
// frame 1's state are those of one frame computed apart from the program,
// from the double nearest each decimal text.
TEST(Options, StartValuesAreWhereTheRunStarts) {
  // Every value differs from the others, so two options stored in each other's place would show in
  // the trace.
  const HeadlessRun run = run_program(
      "--headless script.txt --trace t.csv --amplitude 0.3 --angle -2.5 --velocity 0.75 "
      "--damping 0.05 --drive-frequency 1.5",
      "key x y\nwait 3\ntextdump frame1.txt\nclose\n");
  // Stops here on failure, since the files read below may then not exist.
  ASSERT_EQ(run.exit_status, 0) << run.errors;
  // The readout drops the zero before the point, so 0.3 appears as .3 within these eight
  // characters.
  EXPECT_EQ(read_textdump(run.folder / "frame1.txt").text(3, 2, 8), " A = .3 ");
  // The reference must receive all five values before its frame is computed. state(1) is the angle
  // and state(2) the velocity, matching theta and omega in the report below.
  Pendulum reference = start_pendulum();
  reference.A = 0.3;
  reference.state(1) = -2.5;
  reference.state(2) = 0.75;
  reference.damping = 0.05;
  reference.drive_frequency = 1.5;
  Checks checks;
  // Advances the reference in place: the states read from it below are those after the frame, not
  // the starting values.
  reference_frame(reference, checks.points);
  std::istringstream trace(read_file(run.folder / "t.csv"));
  std::string header, frame_1;
  // The trace opens with a header line, so frame 1 is the second line.
  std::getline(trace, header);
  std::getline(trace, frame_1);
  // The expected line is made with the program's own trace format, so the comparison tests the
  // numbers and not the layout. Frame 1 ends after four time steps, at 4 * 0.003 = 0.012.
  const std::string expected = trace_line(FrameReport{.frame = 1,
                                                      .tau = reference.state(3),
                                                      .theta = reference.state(1),
                                                      .omega = reference.state(2),
                                                      .A = 0.3,
                                                      .time_step = 0.003,
                                                      .time = 4 * 0.003});
  // std::getline removes the line end that trace_line includes, so it is put back before
  // comparing.
  EXPECT_EQ(frame_1 + "\n", expected);
}

// A dash in place of the script's name selects standard input. The script is the one from the
// --fps 0 row above, but here the whole transcript must match, so extra output fails too.
TEST(Options, AScriptOnStandardInputRunsLikeAFile) {
  const HeadlessRun run =
      run_program("--headless -", "key x y\nwait 2\nbreak\nwait 1\nkey q\n", "script.txt");
  EXPECT_EQ(run.exit_status, 0) << run.errors;
  EXPECT_EQ(run.transcript, "*Break*\nHit any key to return to system\n");
}

}  // namespace
}  // namespace vp::testing
