// The README's pictures of the sweep are made here, so that they cannot
// drift from the program: the same sweep, drawing and writer as
// `vibrated-pendulum --sweep 0:0.55:200 [--continue] --size 640x480 --out
// docs/NAME.png`. Run with VP_UPDATE_DOCS=1 in the environment to write the
// new pictures over the committed ones.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "display/frame_buffer.h"
#include "host/images/png_writer.h"
#include "sweep/bifurcation_plot.h"
#include "sweep/bifurcation_sweep.h"
#include "sweep/sweep_runner.h"
#include "testing/committed_file.h"
#include "testing/file_contents.h"
#include "testing/scratch_folder.h"

namespace vp {
namespace {

struct ReadmePicture {
  const char* name;
  bool continued;
};

class ReadmePictures : public ::testing::TestWithParam<ReadmePicture> {};

TEST_P(ReadmePictures, AreTheProgramsOwn) {
  SweepSettings settings;
  settings.from = 0;
  settings.to = 0.55;
  settings.count = 200;
  settings.continued = GetParam().continued;
  Requests requests;
  const SweepOutcome outcome = run_sweep(settings, 4, requests, [](std::int64_t) {});
  ASSERT_TRUE(outcome.failures.empty());
  const auto diagram = std::make_unique<FrameBuffer>();
  draw_bifurcation_diagram(*diagram, settings, outcome.columns);

  const std::string name = std::string(GetParam().name) + ".png";
  const ScratchFolder folder;
  write_png(*diagram, folder.file(name), {640, 480});
  testing::expect_committed(testing::read_file(folder.path() / name),
                            std::filesystem::path(VP_DOCS) / name);
}

INSTANTIATE_TEST_SUITE_P(Sweep, ReadmePictures,
                         ::testing::Values(ReadmePicture{"bifurcation", false},
                                           ReadmePicture{"bifurcation_continued", true}),
                         [](const ::testing::TestParamInfo<ReadmePicture>& param_info) {
                           return std::string(param_info.param.name);
                         });

}  // namespace
}  // namespace vp
