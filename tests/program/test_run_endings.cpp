// How a run ends early: Ctrl+Break, the pause, a run-time failure, the
// window's close; through the real program on the headless host.
#include <gtest/gtest.h>

#include <regex>

#include "testing/program_run.h"

namespace vp::testing {
namespace {

constexpr const char* start = "key x y\nwait 2\n";  // frame n polls at tick n + 2
constexpr const char* prompt = "Hit any key to return to system";

TEST(Break, DuringTheAnimationWritesBreakAndThePromptOverThePicture) {
  const HeadlessRun run =
      run_headless(std::string(start) + "wait 2\nbreak\nwait 1\ntextdump prompt.txt\nkey q\n");
  EXPECT_EQ(run.exit_status, 0) << run.errors;
  EXPECT_EQ(run.transcript, std::string("*Break*\n") + prompt + "\n");
  const TextDump dump = run.textdump("prompt.txt");
  EXPECT_EQ(dump.text(4, 1, 7), "*Break*");
  EXPECT_EQ(dump.text(5, 1, 31), prompt);
  EXPECT_EQ(dump.colour(4, 1, 1), "7");
}

TEST(Break, DiscardsKeysTypedBeforeItAndThePromptWantsAFreshKey) {
  // a is taken by the frame's poll; b still waits when the break is taken and
  // is discarded, so the prompt is still there a tick later.
  const HeadlessRun run = run_headless(
      std::string(start) + "wait 2\nkey a b\nbreak\nwait 2\ntextdump still.txt\nkey q\n");
  EXPECT_EQ(run.exit_status, 0) << run.errors;
  EXPECT_EQ(run.textdump("still.txt").text(5, 1, 31), prompt);
}

TEST(Break, TwoBeforeOneCheckPointEndOnceAndOneAtThePromptDoesNothing) {
  const HeadlessRun run =
      run_headless(std::string(start) +
                   "wait 2\nbreak\nbreak\nwait 1\nbreak\nwait 1\ntextdump still.txt\nkey q\n");
  EXPECT_EQ(run.exit_status, 0) << run.errors;
  EXPECT_EQ(run.transcript, std::string("*Break*\n") + prompt + "\n");
  EXPECT_EQ(run.textdump("still.txt").text(5, 1, 31), prompt);
}

TEST(Break, OnTheTitleScreenIsTakenByTheKeyWait) {
  const HeadlessRun run = run_headless("break\nwait 1\nkey q\n");
  EXPECT_EQ(run.exit_status, 0) << run.errors;
  EXPECT_EQ(run.transcript, std::string("*Break*\n") + prompt + "\n");
}

TEST(Pause, FreezesTheAnimationUntilAKeyWhichDoesNotReachTheProgram) {
  const HeadlessRun run =
      run_headless(std::string(start) +
                   "wait 2\npause\nwait 2\nscreenshot held1.png\nwait 5\n"
                   "screenshot held2.png\nkey a\nwait 30\ntextdump resumed.txt\n"
                   "screenshot resumed.png\nclose\n");
  EXPECT_EQ(run.exit_status, 0) << run.errors;
  EXPECT_EQ(run.transcript, "");
  EXPECT_EQ(run.screenshot("held1.png").indices, run.screenshot("held2.png").indices);
  EXPECT_NE(run.screenshot("held2.png").indices, run.screenshot("resumed.png").indices);
  EXPECT_EQ(run.textdump("resumed.txt").text(3, 6, 5), " .25 ");
}

TEST(Pause, ABreakWhileHeldResumesAndASecondBreakEnds) {
  const HeadlessRun run =
      run_headless(std::string(start) +
                   "wait 2\npause\nwait 2\nbreak\nwait 10\nscreenshot running.png\n"
                   "wait 1\nscreenshot later.png\nbreak\nwait 1\nkey q\n");
  EXPECT_EQ(run.exit_status, 0) << run.errors;
  EXPECT_NE(run.screenshot("running.png").indices, run.screenshot("later.png").indices);
  EXPECT_EQ(run.transcript, std::string("*Break*\n") + prompt + "\n");
}

std::string presses_of_h(int count) {
  std::string script = start;
  for (int i = 0; i < count; ++i) script += "key h\nwait 1\n";
  return script;
}

TEST(Failure, TwelvePressesOfHDivergeIntoAReportAndStatusOne) {
  const std::string script = presses_of_h(12) + "wait 40\ntextdump report.txt\nkey q\n";
  const HeadlessRun run = run_headless(script);
  EXPECT_EQ(run.exit_status, 1) << run.errors;
  const std::regex report(
      "\nIllegal function call in line 6 of module 2207Z318 at address [0-9A-F]{4}:[0-9A-F]{4}\n\n"
      "Hit any key to return to system\n");
  EXPECT_TRUE(std::regex_match(run.transcript, report)) << run.transcript;
  const TextDump dump = run.textdump("report.txt");
  EXPECT_EQ(dump.text(5, 1, 21), "Illegal function call");
  EXPECT_EQ(dump.text(7, 1, 31), prompt);
  // The same step fails at the same address on every run.
  EXPECT_EQ(run_headless(script).transcript, run.transcript);
}

// Once the report is on the screen the run has failed, however the prompt
// is left: a key, a close, or a script that runs out.
TEST(Failure, StatusOneHoweverThePromptEnds) {
  for (const char* ending : {"key q\n", "close\n", ""}) {
    const HeadlessRun run = run_headless(presses_of_h(12) + "wait 40\n" + ending);
    EXPECT_EQ(run.exit_status, 1) << '"' << ending << '"' << run.errors;
    EXPECT_NE(run.transcript.find("Illegal function call"), std::string::npos) << run.transcript;
  }
}

TEST(Failure, ElevenPressesOfHStayStable) {
  const HeadlessRun run = run_headless(presses_of_h(11) + "wait 3000\nkey e\nwait 1\nkey q q q\n");
  EXPECT_EQ(run.exit_status, 0) << run.errors;
  EXPECT_EQ(run.transcript, "");
}

TEST(Close, EndsAtOnceWithStatusZeroAlsoWhileHeldOrAtThePrompt) {
  for (const std::string& script :
       {std::string(start) + "wait 5\nclose\n", std::string(start) + "pause\nwait 3\nclose\n",
        std::string(start) + "break\nwait 2\nclose\n"}) {
    const HeadlessRun run = run_headless(script);
    EXPECT_EQ(run.exit_status, 0) << script << run.errors;
  }
}

// Nothing is left to resume a held run once the script has run out, so it
// ends as with close, even with keys waiting that the held run never takes.
TEST(Pause, AHeldRunEndsWhenTheScriptRunsOut) {
  for (const std::string& script :
       {std::string("key x a\npause\n"), std::string("key x y\nwait 2\nkey a a\npause\n"),
        std::string("pause\nkey x a\n"), std::string(start) + "wait 3\npause\n"}) {
    const HeadlessRun run = run_headless(script);
    EXPECT_EQ(run.exit_status, 0) << script << run.errors;
    EXPECT_EQ(run.transcript, "") << script;
  }
}

// A file size limit stands for a full disk (the program ignores SIGXFSZ, so
// that the write fails instead): the run stops at the line that could not
// be done, as a host that failed, and leaves no part of the file behind.
TEST(Script, AFileThatCannotBeWrittenMidRunStopsTheRunWithStatusTwo) {
  const HeadlessRun run =
      run_in_folder(file_size_limit(1) + program_command + " --headless script.txt",
                    std::string(start) + "wait 5\n\ntextdump frames.txt\nwait 100\nclose\n");
  EXPECT_EQ(run.exit_status, 2);
  EXPECT_EQ(run.errors, "vibrated-pendulum: script.txt line 5: cannot write frames.txt: " +
                            file_too_large + "\n");
  EXPECT_FALSE(std::filesystem::exists(run.folder / "frames.txt"));
  for (const auto& entry : std::filesystem::directory_iterator(run.folder)) {
    EXPECT_FALSE(entry.path().filename().string().starts_with(".")) << entry.path();
  }
}

TEST(Script, AMalformedScriptIsRefusedBeforeTheProgramStarts) {
  const HeadlessRun run = run_headless("key x\nfly away\n");
  EXPECT_EQ(run.exit_status, 2);
  EXPECT_EQ(run.transcript, "");
  // The line and the word that could not be read, not just a refusal.
  EXPECT_TRUE(run.errors.starts_with("vibrated-pendulum: script.txt line 2: ")) << run.errors;
  EXPECT_NE(run.errors.find("\"fly\""), std::string::npos) << run.errors;
}

}  // namespace
}  // namespace vp::testing
