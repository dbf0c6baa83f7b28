// The bifurcation diagram, made by the program itself.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "display/frame_buffer.h"
#include "host/core/export_size.h"
#include "sweep/bifurcation_plot.h"
#include "testing/program_run.h"

namespace vp {
namespace {

// The diagram's data runs from x = 49 (FROM) to x = 630 (TO).
constexpr int first_data_column = 49, last_data_column = 630;

std::vector<int> rows_in_column(const testing::Screenshot& diagram, int x, std::uint8_t colour) {
  std::vector<int> rows;
  for (int y = 21; y < 310; ++y) {
    if (diagram.at(x, y) == colour) rows.push_back(y);
  }
  return rows;
}

// Below the threshold every section angle is zero: one pixel; at 0.25 the
// swing at half the drive frequency: two. And the threads share the runs out
// without changing a pixel; standard error is not a terminal, so no progress.
TEST(Sweep, TheDiagramShowsTheThresholdAndIsTheSameOnAnyNumberOfThreads) {
  const std::string sweep =
      "--sweep 0.15:0.25:3 --settle 100 --periods 4 --size 640x350 --out d.png";
  const testing::HeadlessRun one = testing::run_program(sweep + " --threads 1");
  const testing::HeadlessRun three = testing::run_program(sweep + " --threads 3");
  ASSERT_EQ(one.exit_status, 0) << one.errors;
  ASSERT_EQ(three.exit_status, 0) << three.errors;
  EXPECT_EQ(one.errors, "");
  EXPECT_EQ(one.transcript, "");
  const testing::Screenshot diagram = one.screenshot("d.png");
  EXPECT_TRUE(diagram.indices == three.screenshot("d.png").indices);

  EXPECT_EQ(rows_in_column(diagram, first_data_column, white).size(), 1u);
  const std::vector<int> swing = rows_in_column(diagram, last_data_column, white);
  ASSERT_EQ(swing.size(), 2u);
  EXPECT_EQ(swing[0] + swing[1], 2 * rows_in_column(diagram, first_data_column, white)[0])
      << "the two angles lie either side of zero";
}

// Up in one colour, down in another; both halves reach the whole range.
TEST(Sweep, AContinuedSweepDrawsBothWays) {
  const testing::HeadlessRun run = testing::run_program(
      "--sweep 0.15:0.25:2 --settle 20 --periods 3 --continue --size 640x350 --out d.png");
  ASSERT_EQ(run.exit_status, 0) << run.errors;
  const testing::Screenshot diagram = run.screenshot("d.png");
  for (const int x : {first_data_column, last_data_column}) {
    EXPECT_FALSE(rows_in_column(diagram, x, light_cyan).empty()) << x;
    EXPECT_FALSE(rows_in_column(diagram, x, light_red).empty()) << x;
  }
}

// The runs start from the starting values given: at drive frequency 20 from
// just off the top, A = 0.05 lets the pendulum fall to hanging down, and
// A = 0.1 holds it up, its section angles all near the diagram's edges, +-pi.
TEST(Sweep, TakesTheStartingValuesGiven) {
  const testing::HeadlessRun run = testing::run_program(
      "--sweep 0.05:0.1:2 --drive-frequency 20 --angle 3 --settle 300 --periods 5 --size 640x350 "
      "--out d.png");
  ASSERT_EQ(run.exit_status, 0) << run.errors;
  const testing::Screenshot diagram = run.screenshot("d.png");
  const std::vector<int> hanging = rows_in_column(diagram, first_data_column, white);
  ASSERT_EQ(hanging.size(), 1u);
  const std::vector<int> standing = rows_in_column(diagram, last_data_column, white);
  ASSERT_FALSE(standing.empty());
  for (const int row : standing) EXPECT_GT(std::abs(row - hanging[0]), 130) << row;
}

// The limit itself is an A the program runs with.
TEST(Sweep, ReachesTheAmplitudeLimit) {
  const testing::HeadlessRun run =
      testing::run_program("--sweep 0.5:0.55:2 --settle 1 --periods 1 --out d.png");
  ASSERT_EQ(run.exit_status, 0) << run.errors;
  EXPECT_EQ(run.errors, "");
  EXPECT_TRUE(std::filesystem::exists(run.folder / "d.png"));
}

struct CsvPoint {
  double A = 0, angle = 0;
  std::string branch;
};

// Each line's numbers must read back exactly: printed again with 17 digits
// they give the same text.
std::vector<CsvPoint> read_points(const std::string& text) {
  std::istringstream lines(text);
  std::string line;
  std::getline(lines, line);
  EXPECT_EQ(line, "A,angle,branch");
  std::vector<CsvPoint> points;
  while (std::getline(lines, line)) {
    const std::size_t first = line.find(','), second = line.find(',', first + 1);
    const std::string A = line.substr(0, first), angle = line.substr(first + 1, second - first - 1);
    CsvPoint point{std::stod(A), std::stod(angle), line.substr(second + 1)};
    for (const auto& [number, written] : {std::pair{point.A, A}, std::pair{point.angle, angle}}) {
      std::array<char, 32> again{};
      std::snprintf(again.data(), again.size(), "%.17g", number);
      EXPECT_EQ(std::string(again.data()), written);
    }
    points.push_back(point);
  }
  return points;
}

// The table holds what the picture shows: every point, at the default 4:3
// size, is its source pixel's block of repeated pixels in its branch's
// colour, and no dot of the picture is missing from the table.
TEST(Sweep, ThePointsTableHoldsThePictureDots) {
  SweepSettings settings;
  settings.from = 0.15;
  settings.to = 0.55;
  settings.continued = true;
  const testing::HeadlessRun run = testing::run_program(
      "--sweep 0.15:0.55:12 --settle 20 --periods 6 --continue --out d.png --out d.csv");
  ASSERT_EQ(run.exit_status, 0) << run.errors;
  const testing::Screenshot diagram = run.screenshot("d.png");
  ASSERT_EQ(diagram.width, 1280u);
  ASSERT_EQ(diagram.height, 960u);
  const std::vector<CsvPoint> points = read_points(testing::read_file(run.folder / "d.csv"));
  EXPECT_EQ(points.size(), 2u * 12u * 6u);
  // In table order, as the dots are drawn: a later point takes a pixel over.
  std::map<std::pair<int, int>, std::uint8_t> from_table, in_picture;
  const Plot plot = bifurcation_data_plot(settings);
  for (const CsvPoint& point : points) {
    ASSERT_TRUE(point.branch == "rising" || point.branch == "falling") << point.branch;
    const std::optional<PixelPosition> at = plot.pixel_of(point.A, point.angle);
    ASSERT_TRUE(at.has_value());
    if (at->y <= 20 || at->y >= 310) continue;  // under the frame
    const std::uint8_t colour = point.branch == "rising" ? light_cyan : light_red;
    for (int y = first_target_row(at->y, default_export_size);
         y < first_target_row(at->y + 1, default_export_size); ++y) {
      for (int x = first_target_column(at->x, default_export_size);
           x < first_target_column(at->x + 1, default_export_size); ++x) {
        from_table[{x, y}] = colour;
      }
    }
  }
  for (int y = first_target_row(21, default_export_size);
       y < first_target_row(310, default_export_size); ++y) {
    for (int x = 0; x < 1280; ++x) {
      const std::uint8_t colour = diagram.at(x, y);
      if (colour == light_cyan || colour == light_red) in_picture[{x, y}] = colour;
    }
  }
  EXPECT_TRUE(from_table == in_picture)
      << from_table.size() << " pixels from the table, " << in_picture.size() << " in the picture";
}

// Stopped with Ctrl+C at a terminal, the bar is left showing how far the
// sweep came, not redrawn as finished.
TEST(Sweep, AfterAnInterruptTheProgressBarShowsWhereItStopped) {
  if (!testing::program_draws_on_terminals) GTEST_SKIP() << "no progress bar on this terminal";
  const testing::HeadlessRun folder = testing::run_program("--version");
  const std::string sweep = testing::program_invocation() +
                            " --sweep 0:0.55:40 --settle 20 --periods 5 --threads 1 --out d.png";
  // The bar is drawn only on a terminal: script gives the sweep one, and its
  // copy of what the terminal showed is watched for the first run done.
  const std::string inner = sweep +
                            " & pid=\\$!; until grep -aq ' [1-9][0-9]*/40 runs' tty.txt; do "
                            "sleep 0.1; done; kill -INT \\$pid; wait \\$pid; echo \\$? >status.txt";
  const std::string command = "cd '" + folder.folder.string() + "' && timeout 120 script -qfec \"" +
                              inner + "\" /dev/null >tty.txt";
  ASSERT_EQ(std::system(command.c_str()), 0);
  EXPECT_EQ(testing::read_file(folder.folder / "status.txt"), "1\n");
  const std::string shown = testing::read_file(folder.folder / "tty.txt");
  const std::size_t stopped = shown.find("the sweep was stopped");
  ASSERT_NE(stopped, std::string::npos) << shown;
  const std::size_t last_bar = shown.rfind('\r', shown.rfind("runs", stopped));
  ASSERT_NE(last_bar, std::string::npos) << shown;
  const std::string bar = shown.substr(last_bar + 1, shown.find('\n', last_bar) - last_bar - 1);
  EXPECT_EQ(bar.find("100%"), std::string::npos) << bar;
  EXPECT_EQ(bar.find("40/40"), std::string::npos) << bar;
  EXPECT_NE(bar.find("/40 runs"), std::string::npos) << bar;
}

// A long sweep ended by SIGTERM (Ctrl+C on Windows): it stops within
// moments, not at its end, and leaves no half-made diagram. The signal goes
// once the sweep is at work: its three workers make four threads or more (an
// emulator may add its own), which no process of the program has before the
// sweep starts.
TEST(Sweep, ATerminationStopsItWithNothingWritten) {
  const std::string signal = testing::program_takes_sigterm ? "TERM" : "INT";
  const testing::HeadlessRun folder = testing::run_program("--version");
  const std::string command =
      "cd '" + folder.folder.string() + "' && (" + testing::program_invocation() +
      " --sweep 0:0.55:50 --settle 1000000 --threads 3 --out d.png 2>err.txt & pid=$!; "
      "for i in $(seq 2000); do "
      "[ \"$(ls /proc/$pid/task 2>/dev/null | wc -l)\" -ge 4 ] && break; sleep 0.01; done; "
      "kill -" +
      signal + " $pid; wait $pid; echo $? >status.txt)";
  ASSERT_EQ(std::system(command.c_str()), 0);
  EXPECT_EQ(testing::read_file(folder.folder / "status.txt"), "1\n");
  EXPECT_NE(testing::read_file(folder.folder / "err.txt").find("stopped"), std::string::npos);
  EXPECT_FALSE(std::filesystem::exists(folder.folder / "d.png"));
}

struct RefusedCase {
  const char* name;
  const char* arguments;
  const char* message;
};

class SweepRefuses : public ::testing::TestWithParam<RefusedCase> {};

TEST_P(SweepRefuses, WithAMessageAndNoFile) {
  const testing::HeadlessRun run = testing::run_program(GetParam().arguments);
  EXPECT_EQ(run.exit_status, 2);
  EXPECT_NE(run.errors.find(GetParam().message), std::string::npos) << run.errors;
  EXPECT_FALSE(std::filesystem::exists(run.folder / "d.png"));
}

INSTANTIATE_TEST_SUITE_P(
    Options, SweepRefuses,
    ::testing::Values(
        RefusedCase{"NoOut", "--sweep 0:0.5:10", "--out"},
        RefusedCase{"NotARange", "--sweep 0:0.5 --out d.png", "FROM:TO:N"},
        RefusedCase{"NotANumber", "--sweep 0:half:10 --out d.png", "must be numbers"},
        RefusedCase{"Backwards", "--sweep 0.5:0:10 --out d.png", "less than TO"},
        // The axis would count ticks for ever, or far past the memory.
        RefusedCase{"TooWide", "--sweep -1e308:1e308:3 --out d.png --settle 2 --periods 2",
                    "--sweep: the range -1e+308 to 1e+308 is too wide"},
        RefusedCase{"FewUnitsInTheLastPlace",
                    "--sweep 0.45:0.4500000000000002:2 --out d.png --settle 1 --periods 1",
                    "--sweep: the range 0.45 to 0.4500000000000002 is narrower than the axis can "
                    "label"},
        RefusedCase{"Subnormal", "--sweep 0:4.9e-324:2 --out d.png",
                    "the range 0 to 5e-324 is narrower"},
        // The program holds A at 0.55: values above it are never run.
        RefusedCase{"ToAboveTheAmplitudeLimit", "--sweep 0.5:0.9:3 --out d.png",
                    "--sweep: TO must be at most 0.55, the limit at which the program holds A, "
                    "not 0.9"},
        RefusedCase{"AllAboveTheAmplitudeLimit", "--sweep 0.6:0.9:3 --out d.png", "at most 0.55"},
        RefusedCase{"OneRun", "--sweep 0:0.5:1 --out d.png", "N must be a whole number"},
        RefusedCase{"TrailingText", "--sweep 0:0.5:10x --out d.png", "N must be a whole number"},
        RefusedCase{"SettleAlone", "--settle 5", "--sweep"},
        RefusedCase{"WithAScript", "--sweep 0:0.5:10 --out d.png --headless script.txt",
                    "excludes"},
        RefusedCase{"NoFolder", "--sweep 0:0.5:10 --out missing/d.png", "missing"},
        RefusedCase{"NoTableFolder", "--sweep 0:0.5:10 --out d.png --out missing/d.csv", "missing"},
        RefusedCase{"UnknownKind", "--sweep 0:0.5:10 --out d.txt", "FILE.png or FILE.csv"},
        RefusedCase{"TwoPictures", "--sweep 0:0.5:10 --out d.png --out e.png", "at the most"},
        RefusedCase{"TooSmall", "--sweep 0:0.5:10 --out d.png --size 320x240", "640x350"},
        RefusedCase{"NotASize", "--sweep 0:0.5:10 --out d.png --size 1280", "WxH"}),
    [](const auto& test_case) { return std::string(test_case.param.name); });

}  // namespace
}  // namespace vp
