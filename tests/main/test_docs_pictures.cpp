// The README's pictures of the animation and of the phase view, made by the
// program itself from a headless script, so that they cannot drift from it.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "testing/committed_file.h"
#include "testing/program_run.h"

namespace vp {
namespace {

using testing::expect_committed;
using testing::HeadlessRun;
using testing::read_file;
using testing::run_headless;

struct DocsPicture {
  const char* name;
  const char* script;
};

class DocsPictures : public ::testing::TestWithParam<DocsPicture> {};

TEST_P(DocsPictures, AreTheProgramsOwn) {
  const HeadlessRun run = run_headless(GetParam().script);
  ASSERT_EQ(run.exit_status, 0) << run.errors;
  const std::string name = std::string(GetParam().name) + ".png";
  expect_committed(read_file(run.folder / name), std::filesystem::path(VP_DOCS) / name);
}

// The animation after 900 frames, A raised by twenty presses of a (to .305)
// in its first twenty; the phase view after 6,000 frames of the default run.
INSTANTIATE_TEST_SUITE_P(
    Readme, DocsPictures,
    ::testing::Values(DocsPicture{"animation",
                                  "key x y\nwait 2\ntext aaaaaaaaaaaaaaaaaaaa\nwait 899\n"
                                  "screenshot animation.png\nclose\n"},
                      DocsPicture{"phase_portrait",
                                  "key x y\nwait 6001\nphaseshot phase_portrait.png\nclose\n"}),
    [](const ::testing::TestParamInfo<DocsPicture>& param_info) {
      return std::string(param_info.param.name);
    });

}  // namespace
}  // namespace vp
