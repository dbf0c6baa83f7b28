// One rule for every file the user asked for: one that could not be written
// is named once on standard error, and a run that went well then ends with
// status 2; a run that failed keeps its 1. A file that cannot even be
// created is found before anything runs.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "testing/program_run.h"

namespace vp::testing {
namespace {

constexpr const char* start = "key x y\nwait 2\n";
// A file size limit stands for a full disk; the program ignores SIGXFSZ so
// that the write fails with an error, as on a full disk, instead of the
// signal ending the process.
const std::string full_disk = file_size_limit(24) + program_command;
const std::string tiny_disk = file_size_limit(1) + program_command;

struct OutputCase {
  const char* name;
  std::string shell_command;
  std::string script;
  int exit_status;
  std::string message;  // the whole of standard error
};

class OutputFailure : public ::testing::TestWithParam<OutputCase> {};

TEST_P(OutputFailure, IsNamedOnceAndDecidesTheStatus) {
  const OutputCase& output = GetParam();
  const HeadlessRun run = run_in_folder(output.shell_command, output.script);
  EXPECT_EQ(run.exit_status, output.exit_status) << run.errors;
  EXPECT_EQ(run.errors, output.message);
}

// Long enough for the recording to fill the disk, then the run diverges.
const std::string recorded_then_failing = [] {
  std::string keys = "key x y\nwait 2000\n";
  for (int i = 0; i < 12; ++i) keys += "key h\nwait 1\n";
  return keys + "wait 40\n";
}();

INSTANTIATE_TEST_SUITE_P(
    Rule, OutputFailure,
    ::testing::Values(
        OutputCase{"RecordingThatCannotStart",
                   program_command + " --headless script.txt --record missing/r.gif", start, 2,
                   "vibrated-pendulum: cannot write missing/r.gif: there is no folder missing\n"},
        OutputCase{
            "ScriptRecordingMidRun", full_disk + " --headless script.txt",
            std::string(start) + "record r.gif\nwait 2000\nclose\n", 2,
            "vibrated-pendulum: recording stopped: cannot write r.gif: " + file_too_large + "\n"},
        OutputCase{
            "RecordingAfterARunTimeError", full_disk + " --headless script.txt --record r.gif",
            recorded_then_failing + "close\n", 1,
            "vibrated-pendulum: recording stopped: cannot write r.gif: " + file_too_large + "\n"},
        OutputCase{
            "DiagramAfterTheWork",
            tiny_disk + " --sweep 0.15:0.25:3 --settle 10 --periods 4 --size 640x350 --out d.png",
            "", 2, "vibrated-pendulum: cannot write d.png: writing: " + file_too_large + "\n"},
        OutputCase{"DiagramThatCannotStart",
                   program_command + " --sweep 0.15:0.25:3 --out missing/d.png", "", 2,
                   "vibrated-pendulum: cannot write missing/d.png: there is no folder missing\n"}),
    [](const ::testing::TestParamInfo<OutputCase>& output) { return output.param.name; });

struct ClashCase {
  const char* name;
  std::string arguments;
  std::string script;
  std::string message;
};

class OneFileOneOutput : public ::testing::TestWithParam<ClashCase> {};

// Refused before the run: nothing is written, not even the script's first
// screenshot, and the script is still there.
TEST_P(OneFileOneOutput, TwoKindsOrTheScriptItselfAreRefusedAtStart) {
  const ClashCase& clash = GetParam();
  const HeadlessRun run = run_program(clash.arguments, clash.script);
  EXPECT_EQ(run.exit_status, 2) << run.errors;
  EXPECT_EQ(run.errors, "vibrated-pendulum: " + clash.message + "\n");
  EXPECT_EQ(run.transcript, "");
  EXPECT_EQ(read_file(run.folder / "script.txt"), clash.script);
  EXPECT_FALSE(std::filesystem::exists(run.folder / "same.gif"));
}

INSTANTIATE_TEST_SUITE_P(
    Rule, OneFileOneOutput,
    ::testing::Values(
        ClashCase{"RecordAndTrace", "--headless script.txt --record same.gif --trace same.gif",
                  start, "--record and --trace both name same.gif: one file holds one output"},
        ClashCase{"ScriptLines", "--headless script.txt",
                  std::string(start) + "screenshot same.gif\nwait 1\nrecord ./same.gif\n",
                  "script.txt line 3 and script.txt line 5 both name ./same.gif: one file "
                  "holds one output"},
        ClashCase{"OptionAndLine", "--headless script.txt --trace same.gif",
                  std::string(start) + "textdump same.gif\n",
                  "--trace and script.txt line 3 both name same.gif: one file holds one output"},
        ClashCase{"TheScript", "--headless script.txt --record script.txt", start,
                  "--record names script.txt, the script being read"},
        ClashCase{"TheScriptFromALine", "--headless script.txt",
                  std::string(start) + "trace script.txt\n",
                  "script.txt line 3 names script.txt, the script being read"}),
    [](const ::testing::TestParamInfo<ClashCase>& clash) { return clash.param.name; });

// The same kind twice replaces the file, as asked.
TEST(OneFileOneOutput, TheSameKindTwiceReplacesTheFile) {
  const HeadlessRun run =
      run_headless(std::string(start) + "screenshot a.png\nwait 1\nscreenshot a.png\nclose\n");
  EXPECT_EQ(run.exit_status, 0) << run.errors;
  EXPECT_TRUE(std::filesystem::exists(run.folder / "a.png"));
}

}  // namespace
}  // namespace vp::testing
