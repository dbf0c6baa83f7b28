// The README's pictures of the sweep are made here, so that they cannot
// drift from the program: the same sweep, drawing and writer as
// `vibrated-pendulum --sweep 0:0.55:COLUMNS [--continue] --size 640x480 --out
// docs/NAME.png`. Run with VP_UPDATE_DOCS=1 in the environment to write the
// new pictures over the committed ones.
//
// The continued sweep's 200 columns follow one another, a minute and a half
// of motion on one core: CTest makes the same picture from 50 columns,
// against one committed among the test data, and the README's own is
// checked by hand (the target continued_readme_picture).
#include <gtest/gtest.h>

#include <cstdint>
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
  std::int32_t columns;
  const char* folder;
};

class ReadmePictures : public ::testing::TestWithParam<ReadmePicture> {};

TEST_P(ReadmePictures, AreTheProgramsOwn) {
  SweepSettings settings;
  settings.from = 0;
  settings.to = 0.55;
  settings.count = GetParam().columns;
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
                            std::filesystem::path(GetParam().folder) / name);
}

INSTANTIATE_TEST_SUITE_P(
    Sweep, ReadmePictures,
    ::testing::Values(ReadmePicture{"bifurcation", false, 200, VP_DOCS},
                      ReadmePicture{"bifurcation_continued", true, 200, VP_DOCS},
                      ReadmePicture{"bifurcation_continued_50_columns", true, 50, VP_TEST_DATA}),
    [](const ::testing::TestParamInfo<ReadmePicture>& param_info) {
      return std::string(param_info.param.name);
    });

}  // namespace
}  // namespace vp
