// Recordings and trajectory files of whole runs on the headless host. The
// GIFs are read by Pillow, a reader that shares nothing with the writer.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <sstream>
#include <vector>

#include "testing/committed_file.h"
#include "testing/program_run.h"

namespace vp::testing {
namespace {

using ::testing::UnorderedElementsAreArray;

constexpr const char* start = "key x y\nwait 2\n";  // frame n polls at tick n + 2

// What gif_frames.py found: the frame count, the total of the delays, and
// for each moment asked about, how many pixels differ from its screenshot.
struct GifCheck {
  int frames = -1;
  long long duration_ms = -1;
  std::map<std::string, long long> differing;
  std::string output;
};

bool pillow_missing() {
  return std::system(VP_PYTHON " -c 'import PIL' 2>/dev/null") != 0;
}

GifCheck check_gif(const HeadlessRun& run, const std::string& gif,
                   const std::vector<std::pair<std::string, std::string>>& moments) {
  std::string command = VP_PYTHON " '" VP_GIF_FRAMES "' '" + (run.folder / gif).string() + "'";
  for (const auto& [moment, png] : moments) {
    command += " " + moment + "='" + (run.folder / png).string() + "'";
  }
  GifCheck check;
  std::FILE* output = popen(command.c_str(), "r");
  char line[256];
  while (output != nullptr && std::fgets(line, sizeof line, output) != nullptr) {
    check.output += line;
    std::istringstream words(line);
    std::string key;
    long long value = 0;
    words >> key >> value;
    if (key == "frames") {
      check.frames = static_cast<int>(value);
    } else if (key == "duration") {
      check.duration_ms = value;
    } else {
      check.differing[key] = value;
    }
  }
  if (output != nullptr) pclose(output);
  return check;
}

// Frame k (from 0) of a recording at 60 frames a second starts at the
// hundredth its frames have filled, rounded down.
std::string moment_of_frame(long long k) {
  return std::to_string(10 * (100 * k / 60));
}

class Recording : public ::testing::Test {
 protected:
  void SetUp() override {
    if (pillow_missing()) GTEST_SKIP() << "Python's Pillow is missing: install python3-pil";
  }
};

TEST_F(Recording, TwoThousandFramesEqualTheScreenshotsOfTheirTicks) {
  const HeadlessRun run = run_headless(std::string(start) +
                                       "record r.gif\nscreenshot f1.png\nwait 1\n"
                                       "screenshot f2.png\nwait 498\nscreenshot f500.png\n"
                                       "wait 1499\nscreenshot f1999.png\nwait 1\n"
                                       "screenshot f2000.png\nwait 1\nrecord stop\nclose\n");
  ASSERT_EQ(run.exit_status, 0) << run.errors;
  EXPECT_EQ(run.errors, "");
  const GifCheck gif = check_gif(run, "r.gif",
                                 {{moment_of_frame(0), "f1.png"},
                                  {moment_of_frame(1), "f2.png"},
                                  {moment_of_frame(499), "f500.png"},
                                  {moment_of_frame(1998), "f1999.png"},
                                  {moment_of_frame(1999), "f2000.png"},
                                  {"last", "f2000.png"}});
  EXPECT_EQ(gif.duration_ms, 10 * (100 * 2000 / 60)) << gif.output;
  EXPECT_GT(gif.frames, 0) << gif.output;
  ASSERT_EQ(gif.differing.size(), 6u) << gif.output;
  for (const auto& [moment, differing] : gif.differing) {
    EXPECT_EQ(differing, 0) << "at " << moment << " ms\n" << gif.output;
  }
  EXPECT_THAT(
      file_names_in(run.folder),
      UnorderedElementsAreArray({"script.txt", "stdout.txt", "stderr.txt", "r.gif", "f1.png",
                                 "f2.png", "f500.png", "f1999.png", "f2000.png"}));
}

TEST_F(Recording, OneFrameInFourKeepsTheSpeedTrue) {
  const HeadlessRun run = run_program("--headless script.txt --record r.gif --record-every 4",
                                      std::string(start) +
                                          "screenshot f1.png\nwait 4\nscreenshot f5.png\nwait 396\n"
                                          "screenshot f401.png\nclose\n");
  ASSERT_EQ(run.exit_status, 0) << run.errors;
  // The title and the panel come first, a frame period each; every kept
  // frame lasts four.
  const auto frame = [](long long k) { return moment_of_frame(2 + k); };
  const GifCheck gif = check_gif(
      run, "r.gif",
      {{frame(0), "f1.png"}, {frame(4), "f5.png"}, {frame(400), "f401.png"}, {"last", "f401.png"}});
  EXPECT_EQ(gif.duration_ms, std::stoll(frame(404))) << gif.output;
  for (const auto& [moment, differing] : gif.differing) {
    EXPECT_EQ(differing, 0) << "at " << moment << " ms\n" << gif.output;
  }
}

// A time-lapse ten times faster: every twelfth frame, each shown for 2/100 s
// (one frame at ten times 60 a second would be 1 2/3 hundredths, which
// browsers stretch). The same from the command line and from a script line.
TEST_F(Recording, ATimeLapseKeepsOneFrameInTwelveAtTwoHundredths) {
  struct TimeLapse {
    std::string arguments, script_line;
    long long lead_ms;  // from the command line the title and the panel come first
  };
  for (const TimeLapse& time_lapse : {TimeLapse{"--record r.gif --record-speed 10", "", 40},
                                      TimeLapse{"", "record r.gif speed 10\n", 0}}) {
    const HeadlessRun run =
        run_program("--headless script.txt " + time_lapse.arguments,
                    std::string(start) + time_lapse.script_line +
                        "screenshot f1.png\nwait 12\nscreenshot f13.png\nwait 1188\nscreenshot "
                        "f1201.png\nclose\n");
    ASSERT_EQ(run.exit_status, 0) << run.errors;
    const auto at = [&](long long ms) { return std::to_string(time_lapse.lead_ms + ms); };
    const GifCheck gif = check_gif(
        run, "r.gif",
        {{at(0), "f1.png"}, {at(20), "f13.png"}, {at(2000), "f1201.png"}, {"last", "f1201.png"}});
    EXPECT_EQ(gif.duration_ms, time_lapse.lead_ms + 2020) << gif.output;
    for (const auto& [moment, differing] : gif.differing) {
      EXPECT_EQ(differing, 0) << time_lapse.arguments << time_lapse.script_line << " at " << moment
                              << " ms\n"
                              << gif.output;
    }
  }
}

// The README's example, made here so that it cannot drift from the program:
// the swing growing from rest at A = 0.25, 100 s of the run (6,000 frames)
// in a 10 s GIF at the 4:3 export size for a slide, its last picture that
// of frame 5,989, the last of each twelve kept.
TEST_F(Recording, TheReadmeTimeLapseIsTheProgramsOwn) {
  const HeadlessRun run = run_headless(std::string(start) +
                                       "record swing.gif 4:3 speed 10\nscreenshot first.png\n"
                                       "wait 5988\nscreenshot last.png\nwait 12\nrecord stop\n"
                                       "close\n");
  ASSERT_EQ(run.exit_status, 0) << run.errors;
  const GifCheck gif = check_gif(run, "swing.gif", {{"0", "first.png"}, {"last", "last.png"}});
  EXPECT_EQ(gif.duration_ms, 10000) << gif.output;
  EXPECT_EQ(gif.frames, 500) << gif.output;
  for (const auto& [moment, differing] : gif.differing) {
    EXPECT_EQ(differing, 0) << "at " << moment << " ms\n" << gif.output;
  }
  expect_committed(read_file(run.folder / "swing.gif"),
                   std::filesystem::path(VP_DOCS) / "swing_growing.gif");
}

// Every pixel of an export is the frame buffer's pixel it repeats: column
// x * 640 / W, row y * 350 / H.
void expect_repeated(const Screenshot& exported, const Screenshot& grid, unsigned width,
                     unsigned height) {
  ASSERT_EQ(exported.width, width);
  ASSERT_EQ(exported.height, height);
  ASSERT_EQ(grid.width, 640u);
  long long differing = 0;
  for (unsigned y = 0; y < height; ++y) {
    for (unsigned x = 0; x < width; ++x) {
      const auto source_x = static_cast<int>(x * 640 / width);
      const auto source_y = static_cast<int>(y * 350 / height);
      if (exported.at(static_cast<int>(x), static_cast<int>(y)) != grid.at(source_x, source_y)) {
        ++differing;
      }
    }
  }
  EXPECT_EQ(differing, 0);
  EXPECT_TRUE(exported.palette == grid.palette);
}

// The script lines keep the grid unless asked for the export form; the
// export form is the default 1280 x 960, or --export-size.
TEST_F(Recording, ExportsAtFourByThreeRepeatTheFrameBuffersPixels) {
  for (const std::string& size : {std::string("1280x960"), std::string("1600x1200")}) {
    const std::string option = size == "1280x960" ? "" : " --export-size " + size;
    const unsigned width = size == "1280x960" ? 1280 : 1600, height = width * 3 / 4;
    const HeadlessRun run =
        run_program("--headless script.txt" + option,
                    std::string(start) +
                        "record r.gif 4:3\nscreenshot first.png\nwait 300\nscreenshot s.png\n"
                        "screenshot s43.png 4:3\nphaseshot p.png\nphaseshot p43.png 4:3\n"
                        "wait 1\nrecord stop\nclose\n");
    ASSERT_EQ(run.exit_status, 0) << run.errors;
    expect_repeated(run.screenshot("s43.png"), run.screenshot("s.png"), width, height);
    expect_repeated(run.screenshot("p43.png"), run.screenshot("p.png"), width, height);
    EXPECT_EQ(run.screenshot("s.png").height, 350u);
    const GifCheck exported = check_gif(run, "r.gif", {{"0", "first.png"}, {"last", "s.png"}});
    EXPECT_EQ(exported.differing.at("last"), 0) << exported.output;
    EXPECT_EQ(exported.differing.at("0"), 0) << exported.output;
  }
}

std::string presses_of_h(int count) {
  std::string script = start;
  for (int i = 0; i < count; ++i) script += "key h\nwait 1\n";
  return script;
}

// The script takes its screenshot once the run is held, so the shell, which
// waits for that screenshot, ends the run with the signal while it is held.
std::string signal_when_held(const std::string& signal) {
  return program_command +
         " --headless script.txt --record r.gif & "
         "for i in $(seq 300); do [ -e last.png ] && break; sleep 0.1; done; "
         "kill -" +
         signal + " $!; wait $!";
}

struct Ending {
  const char* name;
  std::string shell_command;
  std::string script;  // takes last.png of what the screen shows at the end
  int exit_status;
};

class RecordingEnding : public ::testing::TestWithParam<Ending> {
 protected:
  void SetUp() override {
    if (pillow_missing()) GTEST_SKIP() << "Python's Pillow is missing: install python3-pil";
  }
};

TEST_P(RecordingEnding, LeavesAWholeGifWhoseLastFrameIsTheLastScreen) {
  const Ending& ending = GetParam();
  if (!program_takes_sigterm && (ending.shell_command == signal_when_held("TERM") ||
                                 ending.shell_command == signal_when_held("HUP"))) {
    GTEST_SKIP() << "no SIGTERM or SIGHUP";
  }
  const HeadlessRun run = run_in_folder(ending.shell_command, ending.script);
  EXPECT_EQ(run.exit_status, ending.exit_status) << run.errors;
  const GifCheck gif = check_gif(run, "r.gif", {{"last", "last.png"}});
  ASSERT_TRUE(gif.differing.contains("last")) << gif.output;
  EXPECT_EQ(gif.differing.at("last"), 0) << gif.output;
  EXPECT_THAT(
      file_names_in(run.folder),
      UnorderedElementsAreArray({"script.txt", "stdout.txt", "stderr.txt", "r.gif", "last.png"}));
}

const std::string record_run = program_command + " --headless script.txt --record r.gif";

INSTANTIATE_TEST_SUITE_P(
    Endings, RecordingEnding,
    ::testing::Values(
        Ending{"normal_end", record_run,
               std::string(start) +
                   "wait 20\nkey e\nwait 1\nkey q\nwait 1\nkey q\nwait 1\nscreenshot last.png\n"
                   "key q\n",
               0},
        Ending{"break", record_run,
               std::string(start) + "wait 20\nbreak\nwait 2\nscreenshot last.png\nkey q\n", 0},
        Ending{"error_report", record_run,
               presses_of_h(12) + "wait 40\nscreenshot last.png\nkey q\n", 1},
        Ending{"close", record_run, std::string(start) + "wait 20\nscreenshot last.png\nclose\n",
               0},
        Ending{
            "terminate", signal_when_held("TERM"),
            std::string(start) + "wait 20\npause\nwait 1\nscreenshot last.png\nwait 1000000000\n",
            0},
        // The terminal it was started from has gone: the file is finished all the same.
        Ending{
            "hang_up", signal_when_held("HUP"),
            std::string(start) + "wait 20\npause\nwait 1\nscreenshot last.png\nwait 1000000000\n",
            0}),
    [](const ::testing::TestParamInfo<Ending>& ending) { return ending.param.name; });

// One trajectory line's fields as text.
std::vector<std::string> fields_of(const std::string& line) {
  std::vector<std::string> fields;
  std::istringstream in(line);
  for (std::string field; std::getline(in, field, ',');) fields.push_back(field);
  return fields;
}

std::vector<std::vector<std::string>> trace_rows(const HeadlessRun& run, const std::string& name) {
  std::istringstream in(read_file(run.folder / name));
  std::vector<std::vector<std::string>> rows;
  for (std::string line; std::getline(in, line);) rows.push_back(fields_of(line));
  return rows;
}

// a twice, b once, c twice, k once: the columns follow each frame's key.
TEST(Trace, FollowsThePressesFrameByFrame) {
  const std::string keys =
      "key a\nwait 1\nkey a\nwait 1\nkey c\nwait 2\nkey b\nwait 1\n"
      "key k\nwait 1\nkey c\nwait 1\n";
  const HeadlessRun run = run_program("--headless script.txt --trace t.csv",
                                      std::string(start) + "wait 1\n" + keys + "wait 2\nclose\n");
  ASSERT_EQ(run.exit_status, 0) << run.errors;
  const auto rows = trace_rows(run, "t.csv");
  // Frame 1 has no key; frames 2 to 8 take the keys; frame 11 polls when
  // the close comes and never completes.
  ASSERT_EQ(rows.size(), 1u + 10u);
  EXPECT_EQ(rows[0], (std::vector<std::string>{"frame", "time", "tau", "theta", "omega", "A",
                                               "time_step", "cleared"}));
  const std::vector<std::string> A{"0.25",   "0.2525", "0.255025", "0.255025", "0.255025",
                                   "0.2525", "0.2525", "0.2525",   "0.2525",   "0.2525"};
  const std::vector<std::string> cleared{"0", "0", "0", "1", "0", "0", "0", "1", "0", "0"};
  double time_before = 0, time_step_before = 0.003;
  for (std::size_t frame = 1; frame <= 10; ++frame) {
    const auto& row = rows[frame];
    ASSERT_EQ(row.size(), 8u) << frame;
    EXPECT_EQ(row[0], std::to_string(frame));
    // A frame's four steps are taken before its key changes the time step.
    const double time = std::stod(row[1]);
    EXPECT_NEAR(time - time_before, 4 * time_step_before, 1e-15) << "frame " << frame;
    EXPECT_EQ(row[5], A[frame - 1]) << "frame " << frame;
    EXPECT_EQ(row[6], frame < 7 ? "0.0030000000000000001" : "0.0015") << "frame " << frame;
    EXPECT_EQ(row[7], cleared[frame - 1]) << "frame " << frame;
    time_before = time;
    time_step_before = std::stod(row[6]);
  }
}

TEST(Trace, ScriptLinesStartAndStopItAndEachRunHasItsOwnFile) {
  const HeadlessRun run = run_headless(std::string(start) +
                                       "wait 3\ntrace a.csv\nwait 2\ntrace stop\nwait 1\n"
                                       "trace b.csv\nwait 1\nclose\n");
  ASSERT_EQ(run.exit_status, 0) << run.errors;
  const auto a = trace_rows(run, "a.csv");
  ASSERT_EQ(a.size(), 3u);
  EXPECT_EQ(a[1][0], "4");
  EXPECT_EQ(a[2][0], "5");
  const auto b = trace_rows(run, "b.csv");
  ASSERT_EQ(b.size(), 2u);
  EXPECT_EQ(b[1][0], "7");
}

struct FullDisk {
  const char* test_name;
  const char* name;
  const char* option;
  const char* file;
};

class WritingFails : public ::testing::TestWithParam<FullDisk> {};

// A file size limit stands for a full disk: the write fails the same way, and
// no privileges are needed. The program ignores SIGXFSZ, so that the write
// reports its error instead of the signal ending the process.
TEST_P(WritingFails, StopsThatFileWithOneMessageTheRunGoesOnAndEndsWithStatusTwo) {
  const FullDisk& disk = GetParam();
  const HeadlessRun run = run_in_folder(
      file_size_limit(24) + program_command + " --headless script.txt " + disk.option,
      std::string(start) + "wait 2000\ntextdump after.txt\nkey e\nwait 1\nkey q q q\n");
  EXPECT_EQ(run.exit_status, 2) << run.errors;
  EXPECT_EQ(run.transcript, "");
  const std::string message = std::string("vibrated-pendulum: ") + disk.name +
                              " stopped: cannot write " + disk.file + ": " + file_too_large + "\n";
  EXPECT_EQ(run.errors, message);
  EXPECT_THAT(file_names_in(run.folder),
              UnorderedElementsAreArray({"script.txt", "stdout.txt", "stderr.txt", "after.txt"}));
}

INSTANTIATE_TEST_SUITE_P(
    Files, WritingFails,
    ::testing::Values(FullDisk{"gif", "recording", "--record r.gif", "r.gif"},
                      FullDisk{"trace", "trajectory file", "--trace t.csv", "t.csv"}),
    [](const ::testing::TestParamInfo<FullDisk>& disk) { return disk.param.test_name; });

}  // namespace
}  // namespace vp::testing
