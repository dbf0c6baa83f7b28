// The program under test (the Windows exe behind wine) against this
// machine's own build of it: the same script gives the same files, byte for
// byte, the same transcript, messages and exit status.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "testing/program_run.h"

namespace vp::testing {
namespace {

struct SameCase {
  const char* name;
  std::string arguments;
  std::string script;
};

class SameFiles : public ::testing::TestWithParam<SameCase> {};

// This machine's program: an optimised build's where the environment names
// one (VP_NATIVE_PROGRAM; the README's sweep takes minutes under the
// sanitizers), or else this build's own.
const std::string native_program = program_named_by("VP_NATIVE_PROGRAM", VP_PROGRAM);

TEST_P(SameFiles, AsTheNativeProgram) {
  const SameCase& same = GetParam();
  const HeadlessRun tested = run_program(same.arguments, same.script);
  const HeadlessRun native =
      run_in_folder("timeout -k 5 300 '" + native_program + "' " + same.arguments, same.script);
  EXPECT_EQ(tested.exit_status, native.exit_status);
  EXPECT_EQ(tested.transcript, native.transcript);
  EXPECT_EQ(tested.errors, native.errors);
  const std::vector<std::string> names = file_names_in(native.folder);
  ASSERT_EQ(file_names_in(tested.folder), names);
  EXPECT_GT(names.size(), 3u) << "the script wrote nothing";
  for (const std::string& name : names) {
    EXPECT_TRUE(read_file(tested.folder / name) == read_file(native.folder / name)) << name;
  }
}

// The default run, looked at along the way up to its 20,000th frame.
std::string default_run() {
  std::string script = "key x y\n";
  int frame = 0;
  for (const int at : {1, 1000, 6000, 20000}) {
    script += "wait " + std::to_string(at - frame) + "\n";
    frame = at;
    const std::string suffix = std::to_string(at);
    script += "screenshot picture-" + suffix + ".png\ntextdump text-" + suffix +
              ".txt\nphaseshot phase-" + suffix + ".png\n";
  }
  return script + "key e\nwait 1\nkey q q q\n";
}

// Every key that acts, with a recording and a trajectory file of it all,
// and a screenshot whose name is not ASCII.
const std::string keys_recorded =
    "record keys.gif\ntrace keys.csv\nkey x y\nwait 60\nkey a a a a a\nwait 60\nkey h\nwait 60\n"
    "key c\nwait 60\nkey k b\nwait 60\npause\nwait 5\nkey Space\nwait 60\nrecord stop\n"
    "trace stop\nscreenshot Bild-äöü.png\nkey e\nwait 1\nkey q q q\n";

// Too many h: the integration diverges and the run stops with a report.
std::string diverging() {
  std::string script = "key x y\nwait 2\ntrace diverging.csv\n";
  for (int i = 0; i < 12; ++i) script += "key h\nwait 1\n";
  return script + "wait 40\nscreenshot report.png\ntextdump report.txt\nkey q\n";
}

INSTANTIATE_TEST_SUITE_P(
    Scripts, SameFiles,
    ::testing::Values(SameCase{"default_run", "--headless script.txt", default_run()},
                      SameCase{"keys_recorded", "--headless script.txt", keys_recorded},
                      SameCase{"diverging", "--headless script.txt", diverging()},
                      // A name that is not ASCII on the command line: only the
                      // manifest's UTF-8 code page gives it to the exe unchanged.
                      SameCase{"readme_sweep", "--sweep 0:0.55:200 --out Diagramm-äöü.png", ""}),
    [](const ::testing::TestParamInfo<SameCase>& same) { return same.param.name; });

}  // namespace
}  // namespace vp::testing
