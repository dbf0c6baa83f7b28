// One rule for every file the user asked for: one that could not be written
// is named once on standard error, and a run that went well then ends with
// status 2; a run that failed keeps its 1. A file that cannot even be
// created is found before anything runs.
#include <gtest/gtest.h>

#include <string>

#include "testing/program_run.h"

namespace vp::testing {
namespace {

constexpr const char* start = "key x y\nwait 2\n";
// A file size limit stands for a full disk; the program ignores SIGXFSZ so
// that the write fails with an error, as on a full disk, instead of the
// signal ending the process.
const std::string full_disk = "ulimit -f 24; " + program_command;
const std::string tiny_disk = "ulimit -f 1; " + program_command;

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
        OutputCase{"ScriptRecordingMidRun", full_disk + " --headless script.txt",
                   std::string(start) + "record r.gif\nwait 2000\nclose\n", 2,
                   "vibrated-pendulum: recording stopped: cannot write r.gif: File too large\n"},
        OutputCase{"RecordingAfterARunTimeError",
                   full_disk + " --headless script.txt --record r.gif",
                   recorded_then_failing + "close\n", 1,
                   "vibrated-pendulum: recording stopped: cannot write r.gif: File too large\n"},
        OutputCase{
            "DiagramAfterTheWork",
            tiny_disk + " --sweep 0.15:0.25:3 --settle 10 --periods 4 --size 640x350 --out d.png",
            "", 2, "vibrated-pendulum: cannot write d.png: writing: File too large\n"},
        OutputCase{"DiagramThatCannotStart",
                   program_command + " --sweep 0.15:0.25:3 --out missing/d.png", "", 2,
                   "vibrated-pendulum: cannot write missing/d.png: there is no folder missing\n"}),
    [](const ::testing::TestParamInfo<OutputCase>& output) { return output.param.name; });

}  // namespace
}  // namespace vp::testing
