/*
 * Runs a HeadlessHost from short key scripts and checks which keys, requests, files and transcript
 * lines come out, and when. Each look at the keyboard is one tick: the script lines due at that
 * tick type keys, raise requests or write files. A test therefore polls first and then inspects
 * the queue, the requests or the folder. Once the script has run out, the host itself asks to
 * quit.
 */
#include "host/files/atomic_file.h"
#include "host/headless/headless_host.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <iostream>
#include <sstream>
#include <vector>

#include "display/keyboard.h"
#include "host/core/text_readback.h"
#include "testing/file_contents.h"
#include "testing/scratch_folder.h"
#include "testing/still_view.h"

namespace vp {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

// The script comes from a string; "keys.txt" is only the name that messages quote. The parser is
// handed the check for output paths, so it can judge them before the run begins.
KeyScript script_of(const std::string& text) {
  std::istringstream in(text);
  return parse_key_script(in, "keys.txt", why_target_is_unwritable);
}

// A headless host and the keyboard side and picture of its display.
struct HeadlessRun {
  explicit HeadlessRun(const std::string& script_text)
      : host(script_of(script_text), transcript, requests, view, recorders),
        keyboard(host.display().keyboard),
        frame_buffer(host.display().frame_buffer) {}

  // One tick as the animation has it: its frame poll.
  std::string poll() {
    const KeyString key = keyboard.poll_key(KeyboardLook::frame_poll);
    if (key.empty()) return "";
    // A key of two characters is an extended one, shown by its second code: F1 comes out as "F59".
    if (key.length() == 2) return "F" + std::to_string(key.code(1));
    return std::string(1, static_cast<char>(key.code(0)));
  }

  // Members are built in this order, which must stay: the host is made from the four above it, and
  // the two references below it are taken from the host's display.
  std::ostringstream transcript;
  Requests requests;
  testing::StillView view;
  Recorders recorders{std::cerr, {}, SavedFileNotice::none};
  HeadlessHost host;
  Keyboard& keyboard;
  FrameBuffer& frame_buffer;
};

TEST(HeadlessHost, KeysTypedAtATickComeOutOfThatTicksPoll) {
  // A wait counts from the tick of the line before it: 1 + 3 = 4 for z and F1, then 4 + 2 = 6 for
  // the text. Each poll takes one key, so keys typed together come out over several ticks.
  HeadlessRun run("key x y\nwait 3\nkey z F1\nwait 2\ntext ok\n");
  std::vector<std::string> polled;
  for (int tick = 1; tick <= 9; ++tick) polled.push_back(run.poll());
  // x at tick 1; y waits in the queue; z and F1 at tick 4; "ok" at tick 6.
  EXPECT_THAT(polled, ElementsAre("x", "y", "", "z", "F59", "o", "k", "", ""));
  EXPECT_EQ(run.host.ticks(), 9);
}

TEST(HeadlessHost, EndsOnlyOnceTheScriptHasRunOutAndTheQueueIsEmpty) {
  HeadlessRun run("key a b c\nwait 1\n");
  // The script runs out at tick 2; the queued keys are taken first.
  for (const char* expected : {"a", "b", "c"}) {
    EXPECT_EQ(run.poll(), expected);
    EXPECT_FALSE(run.requests.any_pending()) << "ended with keys still queued";
  }
  // The request comes with the first poll that finds no key, not with the one that takes the last
  // key.
  EXPECT_EQ(run.poll(), "");
  EXPECT_TRUE(run.requests.take(Request::quit));
  // Taking a request removes it, so nothing pending here means that quit was the only one.
  EXPECT_FALSE(run.requests.any_pending());
}

TEST(HeadlessHost, AHeldLookAfterTheScriptHasRunOutEndsTheRunWithKeysStillQueued) {
  HeadlessRun run("key a b\n");
  // These calls go to the host directly and take no key, so a and b stay queued throughout. Two
  // looks of the waiting kind leave the run going; the held look ends it with the same queue.
  run.host.look_at_keyboard(KeyboardLook::key_wait);
  EXPECT_FALSE(run.requests.any_pending());
  run.host.look_at_keyboard(KeyboardLook::key_wait);
  EXPECT_FALSE(run.requests.any_pending()) << "ended with keys still queued";
  run.host.look_at_keyboard(KeyboardLook::held);
  EXPECT_TRUE(run.keyboard.has_keys());
  EXPECT_TRUE(run.requests.take(Request::quit));
}

TEST(HeadlessHost, AWaitingScriptDoesNotEndTheRun) {
  HeadlessRun run("wait 5\nkey e\n");
  // The queue is empty during these five ticks, but a script line is still to come, so no quit may
  // be raised. The key is due at tick 1 + 5 = 6.
  for (int tick = 1; tick <= 5; ++tick) EXPECT_EQ(run.poll(), "");
  EXPECT_FALSE(run.requests.any_pending());
  EXPECT_EQ(run.poll(), "e");
  EXPECT_EQ(run.poll(), "");
  EXPECT_TRUE(run.requests.take(Request::quit));
}

TEST(HeadlessHost, BreakPauseAndCloseRaiseTheirRequestsAtTheirTicks) {
  // The requests fall due at ticks 2, 3 and 4. The long wait at the end keeps the script from
  // running out, so the quit at tick 4 can only come from the close line.
  HeadlessRun run("wait 1\nbreak\nwait 1\npause\nwait 1\nclose\nwait 10\n");
  run.poll();
  EXPECT_FALSE(run.requests.any_pending());
  for (const Request expected : {Request::brk, Request::pause, Request::quit}) {
    EXPECT_EQ(run.poll(), "") << "a combination reached the key queue";
    EXPECT_TRUE(run.requests.take(expected));
    EXPECT_FALSE(run.requests.any_pending());
  }
}

TEST(HeadlessHost, EveryKindOfLookIsATick) {
  HeadlessRun run("wait 3\nkey q\n");
  // Three looks of different kinds use up ticks 1 to 3, so q must arrive with the fourth. If one
  // kind did not count, the queue would still be empty then.
  for (const KeyboardLook look :
       {KeyboardLook::key_wait, KeyboardLook::held, KeyboardLook::prompt_wait}) {
    run.host.look_at_keyboard(look);
  }
  EXPECT_FALSE(run.keyboard.has_keys());
  run.host.look_at_keyboard(KeyboardLook::key_wait);
  EXPECT_TRUE(run.keyboard.has_keys());
}

TEST(HeadlessHost, ScreenshotsAndTextDumpsShowTheirTicksPicture) {
  ScratchFolder folder;
  HeadlessRun run("screenshot " + folder.file("one.png") + "\nwait 1\ntextdump " +
                  folder.file("two.txt") + "\n");
  run.poll();
  // Filled between the two polls, so the text dump at tick 2 has to show it, while the screenshot
  // was already written at tick 1.
  run.frame_buffer.fill(light_blue);
  run.poll();

  EXPECT_TRUE(std::filesystem::exists(folder.file("one.png")));
  const std::string written = testing::read_file(folder.file("two.txt"));
  EXPECT_EQ(written, text_readback(run.frame_buffer));
  EXPECT_THAT(written, HasSubstr("░░░"));
  EXPECT_EQ(folder.entries().size(), 2u);
}

TEST(HeadlessHost, AnOutputThatFailsAtRunTimeNamesTheScriptLine) {
  ScratchFolder folder;
  std::filesystem::create_directory(folder.file("shots"));
  HeadlessRun run("wait 1\n\nscreenshot " + folder.file("shots/a.png") + "\n");
  // The folder was there when the script was read and is gone when it is used.
  std::filesystem::remove(folder.file("shots"));
  run.poll();
  try {
    run.poll();
    FAIL() << "the failed screenshot was not reported";
  } catch (const HostFailure& failure) {
    EXPECT_THAT(failure.message, HasSubstr("keys.txt line 3: cannot write "));
    EXPECT_THAT(failure.message, HasSubstr("shots/a.png"));
  }
}

TEST(HeadlessHost, TheTranscriptIsTextLinesAndNothingElseReachesIt) {
  std::ostringstream transcript;
  testing::StillView view;
  Recorders recorders(std::cerr, {}, SavedFileNotice::none);
  {
    // The host is destroyed before the transcript is read, so anything it writes at its end is
    // included: the last echo has no newline, yet the transcript ends with one.
    Requests requests;
    HeadlessHost host(script_of(""), transcript, requests, view, recorders);
    host.write_text_screen("on the text screen\n");
    host.echo_console("\n");
    host.echo_console("Overflow in module");
    host.echo_console("\n");
    host.echo_console("*Break*");
    EXPECT_EQ(host.text_screen(), "on the text screen\n");
    host.clear_text_screen();
    EXPECT_EQ(host.text_screen(), "");
  }
  EXPECT_EQ(transcript.str(), "\nOverflow in module\n*Break*\n");
}

TEST(HeadlessHost, ATestHostMayRefuseTheGraphicsMode) {
  std::ostringstream transcript;
  Requests requests;
  testing::StillView view;
  Recorders recorders(std::cerr, {}, SavedFileNotice::none);
  EXPECT_TRUE(
      HeadlessHost(script_of(""), transcript, requests, view, recorders).provides_graphics_mode());
  EXPECT_FALSE(
      HeadlessHost(script_of(""), transcript, requests, view, recorders, GraphicsMode::refused)
          .provides_graphics_mode());
  HeadlessHost host(script_of(""), transcript, requests, view, recorders);
  EXPECT_TRUE(host.console_is_interactive());
}

}  // namespace
}  // namespace vp
