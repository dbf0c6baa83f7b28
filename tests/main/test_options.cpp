// The command line: help, version, refusals, and a script on standard input.
#include <gtest/gtest.h>

#include <cctype>

#include "testing/program_run.h"

namespace vp::testing {
namespace {

struct OptionCase {
  std::string arguments;
  int exit_status;
  std::string in_output;  // standard output for status 0, standard error otherwise
};

class Options : public ::testing::TestWithParam<OptionCase> {};

TEST_P(Options, AnswerWithTheRightStatusAndAClearText) {
  const OptionCase& option = GetParam();
  const HeadlessRun run = run_program(option.arguments);
  EXPECT_EQ(run.exit_status, option.exit_status) << run.errors;
  const std::string& output = option.exit_status == 0 ? run.transcript : run.errors;
  EXPECT_NE(output.find(option.in_output), std::string::npos) << output;
}

INSTANTIATE_TEST_SUITE_P(
    CommandLine, Options,
    ::testing::Values(
        OptionCase{"--help", 0, "--headless SCRIPT"}, OptionCase{"--help", 0, "Ctrl+Break"},
        OptionCase{"--version", 0, "vibrated-pendulum 1."}, OptionCase{"--fps -1", 2, "--fps"},
        OptionCase{"--scale 0", 2, "--scale"}, OptionCase{"--colour", 2, "--colour"},
        OptionCase{"--headless", 2, "--headless"},
        OptionCase{"--headless missing.txt", 2, "missing.txt"},
        OptionCase{"--headless script.txt --fps 0", 0, ""},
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
        OptionCase{"--headless script.txt --fullscreen", 2, "--fullscreen excludes --headless"}),
    [](const ::testing::TestParamInfo<OptionCase>& param_info) {
      std::string name = std::to_string(param_info.index) + "_";
      for (const char c : param_info.param.arguments)
        name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
      return name;
    });

TEST(Options, AScriptOnStandardInputRunsLikeAFile) {
  const HeadlessRun run =
      run_program("--headless -", "key x y\nwait 2\nbreak\nwait 1\nkey q\n", "script.txt");
  EXPECT_EQ(run.exit_status, 0) << run.errors;
  EXPECT_EQ(run.transcript, "*Break*\nHit any key to return to system\n");
}

}  // namespace
}  // namespace vp::testing
