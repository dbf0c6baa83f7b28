/*
 * Feeds key scripts as text, streams and files to the parser and checks the actions, their ticks
 * and lines, and the exact refusals. A script becomes a list of actions, each stamped with the
 * tick it runs at; waits add no action but move the tick on for what follows. Output file names go
 * through a check that the caller hands in, here mostly the host's real one, so the scripts need
 * folders that exist. Bad input ends in a ScriptError that carries a line number, or 0 when the
 * script as a whole cannot be read.
 */
#include "host/script/key_script.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <streambuf>
#include <string>
#include <vector>

#include "host/files/atomic_file.h"
#include "testing/scratch_folder.h"

namespace vp {
namespace {

using ::testing::HasSubstr;
using ::testing::StartsWith;

// Names the script keys.txt, which is the prefix the tests expect in messages about a line.
KeyScript parse(const std::string& text) {
  std::istringstream in(text);
  return parse_key_script(in, "keys.txt", why_target_is_unwritable);
}

// The single press a one-name key line gives (its release follows it).
PcKeyEvent press_of(const std::string& name) {
  // Both the index and the variant access throw on a script of another shape, so a wrong parse
  // fails the test here.
  const KeyScript script = parse("key " + name + "\n");
  const auto& events = std::get<TypeKeys>(script.actions.at(0).action).events;
  EXPECT_EQ(events.size(), 2u);
  EXPECT_TRUE(events[0].press);
  EXPECT_FALSE(events[1].press);
  // Returned by copy, because the events belong to the local script.
  return events[0];
}

// In each case at most one of character and extended is nonzero. Both are zero for a press that
// types nothing.
struct NamedKeyCase {
  const char* name;
  int character, extended;
  bool shift, ctrl, alt;
};

class KeyNames : public ::testing::TestWithParam<NamedKeyCase> {};

TEST_P(KeyNames, GiveThePcCodes) {
  const NamedKeyCase& expected = GetParam();
  const PcKeyEvent press = press_of(expected.name);
  EXPECT_EQ(press.character, expected.character);
  EXPECT_EQ(press.extended, expected.extended);
  EXPECT_EQ(press.shift, expected.shift);
  EXPECT_EQ(press.ctrl, expected.ctrl);
  EXPECT_EQ(press.alt, expected.alt);
  // A named key must not carry the marks that belong to the break and pause commands.
  EXPECT_FALSE(press.is_break);
  EXPECT_FALSE(press.is_num_lock);
}

// The rows pin down the less obvious rules. A character that needs Shift, such as "?" or "A",
// reports Shift without a prefix. Ctrl with a letter gives its place in the alphabet, so Ctrl+c is
// 3, and a capital adds the Shift mark but keeps the code. With Alt held the extended code wins,
// so Ctrl+Alt+a gives 30 just as Alt+a does. In "Ctrl++" the first plus joins and the second is
// the key.
INSTANTIATE_TEST_SUITE_P(
    Table, KeyNames,
    ::testing::Values(NamedKeyCase{"a", 'a', 0, false, false, false},
                      NamedKeyCase{"A", 'A', 0, true, false, false},
                      NamedKeyCase{"7", '7', 0, false, false, false},
                      NamedKeyCase{"?", '?', 0, true, false, false},
                      NamedKeyCase{"+", '+', 0, true, false, false},
                      NamedKeyCase{"Shift+a", 'A', 0, true, false, false},
                      NamedKeyCase{"Shift+1", '!', 0, true, false, false},
                      NamedKeyCase{"Space", 32, 0, false, false, false},
                      NamedKeyCase{"Enter", 13, 0, false, false, false},
                      NamedKeyCase{"Esc", 27, 0, false, false, false},
                      NamedKeyCase{"Backspace", 8, 0, false, false, false},
                      NamedKeyCase{"Tab", 9, 0, false, false, false},
                      NamedKeyCase{"Shift+Tab", 0, 15, true, false, false},
                      NamedKeyCase{"F1", 0, 59, false, false, false},
                      NamedKeyCase{"F10", 0, 68, false, false, false},
                      NamedKeyCase{"F11", 0, 133, false, false, false},
                      NamedKeyCase{"F12", 0, 134, false, false, false},
                      NamedKeyCase{"Shift+F1", 0, 84, true, false, false},
                      NamedKeyCase{"Ctrl+F1", 0, 94, false, true, false},
                      NamedKeyCase{"Alt+F1", 0, 104, false, false, true},
                      NamedKeyCase{"Shift+F12", 0, 136, true, false, false},
                      NamedKeyCase{"Home", 0, 71, false, false, false},
                      NamedKeyCase{"Up", 0, 72, false, false, false},
                      NamedKeyCase{"PgUp", 0, 73, false, false, false},
                      NamedKeyCase{"Left", 0, 75, false, false, false},
                      NamedKeyCase{"Right", 0, 77, false, false, false},
                      NamedKeyCase{"End", 0, 79, false, false, false},
                      NamedKeyCase{"Down", 0, 80, false, false, false},
                      NamedKeyCase{"PgDn", 0, 81, false, false, false},
                      NamedKeyCase{"Insert", 0, 82, false, false, false},
                      NamedKeyCase{"Delete", 0, 83, false, false, false},
                      NamedKeyCase{"Ctrl+c", 3, 0, false, true, false},
                      NamedKeyCase{"Ctrl+a", 1, 0, false, true, false},
                      NamedKeyCase{"Ctrl+Z", 26, 0, true, true, false},
                      NamedKeyCase{"Alt+a", 0, 30, false, false, true},
                      NamedKeyCase{"Alt+m", 0, 50, false, false, true},
                      NamedKeyCase{"Alt+1", 0, 120, false, false, true},
                      NamedKeyCase{"Alt+0", 0, 129, false, false, true},
                      NamedKeyCase{"Ctrl+Alt+a", 0, 30, false, true, true},
                      // Ctrl with the plus key: a key press that produces nothing.
                      NamedKeyCase{"Ctrl++", 0, 0, true, true, false}),
    [](const auto& param_info) {
      // GoogleTest accepts only letters, digits and underscores in these names, and they must be
      // unique. Other characters are therefore spelled by their code: "Shift+a" becomes
      // "Shift_43_a" and "?" becomes "_63_".
      std::string name;
      for (const char c : std::string(param_info.param.name)) {
        name += std::isalnum(static_cast<unsigned char>(c)) ? std::string(1, c)
                                                            : "_" + std::to_string(int{c}) + "_";
      }
      return name;
    });

TEST(KeyScript, LocksAndCombinationsCarryTheirMarks) {
  // Insert counts as a lock key, while its neighbour Delete is an ordinary one.
  EXPECT_TRUE(press_of("Insert").is_modifier_or_lock);
  EXPECT_FALSE(press_of("Delete").is_modifier_or_lock);

  const KeyScript script = parse("break\npause\n");
  const auto& brk = std::get<TypeKeys>(script.actions.at(0).action).events;
  ASSERT_EQ(brk.size(), 2u);
  // Break is pressed with Ctrl held, and the release bears the break mark as well, so both events
  // can be told from an ordinary key.
  EXPECT_TRUE(brk[0].press && brk[0].is_break && brk[0].ctrl && !brk[0].alt);
  EXPECT_TRUE(!brk[1].press && brk[1].is_break);
  const auto& pause = std::get<TypeKeys>(script.actions.at(1).action).events;
  ASSERT_EQ(pause.size(), 2u);
  // Pause is marked as Num Lock with Ctrl held, and it counts as a lock key too.
  EXPECT_TRUE(pause[0].press && pause[0].is_num_lock && pause[0].ctrl &&
              pause[0].is_modifier_or_lock && !pause[0].alt);
  EXPECT_TRUE(!pause[1].press && pause[1].is_num_lock);
}

// The doubled blank between Enter and F1 must not produce a key of its own.
TEST(KeyScript, KeysAndTextTypeEachCharacterInOrder) {
  const KeyScript script = parse("key x Enter  F1\ntext Hi a#b\n");
  const auto characters = [](const ScriptAction& action) {
    std::vector<int> codes;
    for (const PcKeyEvent& event : std::get<TypeKeys>(action).events) {
      // Extended codes are negated so that one list can hold both kinds: F1 shows as -59 and
      // cannot be confused with character 59. Releases are skipped, as each press has one.
      if (event.press) codes.push_back(event.character != 0 ? event.character : -event.extended);
    }
    return codes;
  };
  EXPECT_EQ(characters(script.actions.at(0).action), (std::vector<int>{'x', 13, -59}));
  // The rest of a text line is typed as it stands, "#" and blanks included.
  EXPECT_EQ(characters(script.actions.at(1).action),
            (std::vector<int>{'H', 'i', ' ', 'a', '#', 'b'}));
}

TEST(KeyScript, EveryLineKindRunsAtItsTick) {
  ScratchFolder folder;
  const KeyScript script = parse(
      "# the title screen\n"
      "screenshot " +
      folder.file("title.png") +
      "   # tick 1\n"
      "\n"
      "key x y\n"
      "wait 3\n"
      "   textdump " +
      folder.file("f.txt") +
      "\n"
      "text e\r\n"
      "wait 1\n"
      "break\n"
      "pause\n"
      "close\n"
      "wait 10\n");

  // Of the twelve lines, the comment, the empty line and the three waits give no action, which
  // leaves seven.
  ASSERT_EQ(script.actions.size(), 7u);
  const std::vector<std::pair<std::int64_t, int>> ticks_and_lines{{1, 2}, {1, 4},  {4, 6}, {4, 7},
                                                                  {5, 9}, {5, 10}, {5, 11}};
  for (std::size_t i = 0; i < ticks_and_lines.size(); ++i) {
    EXPECT_EQ(script.actions[i].tick, ticks_and_lines[i].first) << i;
    EXPECT_EQ(script.actions[i].line, ticks_and_lines[i].second) << i;
  }
  // The path ends at the blank before the trailing comment.
  EXPECT_EQ(std::get<TakeScreenshot>(script.actions[0].action).path, folder.file("title.png"));
  EXPECT_EQ(std::get<TakeTextDump>(script.actions[2].action).path, folder.file("f.txt"));
  // One press and one release: a carriage return taken as text would have added two more events.
  EXPECT_EQ(std::get<TypeKeys>(script.actions[3].action).events.size(), 2u);  // no '\r'
  EXPECT_TRUE(std::holds_alternative<CloseRun>(script.actions[6].action));
  // The trailing wait still counts: the script runs out ten ticks later.
  EXPECT_EQ(script.last_tick, 15);
  EXPECT_EQ(script.name, "keys.txt");
}

// The word after record or trace is a file name unless it is "stop", which gives an action without
// a path.
TEST(KeyScript, RecordAndTraceStartWithAFileAndStopWithStop) {
  ScratchFolder folder;
  const KeyScript script = parse("record " + folder.file("r.gif") + "\ntrace " +
                                 folder.file("t.csv") + "\nwait 2\nrecord stop\ntrace stop\n");
  ASSERT_EQ(script.actions.size(), 4u);
  EXPECT_EQ(std::get<StartRecording>(script.actions[0].action).path, folder.file("r.gif"));
  EXPECT_EQ(std::get<StartTrace>(script.actions[1].action).path, folder.file("t.csv"));
  EXPECT_TRUE(std::holds_alternative<StopRecording>(script.actions[2].action));
  EXPECT_TRUE(std::holds_alternative<StopTrace>(script.actions[3].action));
  // Both stops follow the wait of 2, so they run at tick 1 + 2.
  EXPECT_EQ(script.actions[3].tick, 3);
}

TEST(KeyScript, AScriptSavedOnWindowsReadsAsTheSame) {
  // The script begins with the UTF-8 byte order mark and ends its lines with a carriage return and
  // a line feed.
  const KeyScript windows = parse("\xEF\xBB\xBFkey a\r\nwait 2\r\ntext b c\r\n");
  const KeyScript plain = parse("key a\nwait 2\ntext b c\n");
  // Asserted, since the loop indexes both lists by the length of the plain one.
  ASSERT_EQ(windows.actions.size(), plain.actions.size());
  for (std::size_t i = 0; i < plain.actions.size(); ++i) {
    EXPECT_EQ(windows.actions[i].tick, plain.actions[i].tick);
    const auto& events = std::get<TypeKeys>(windows.actions[i].action).events;
    const auto& expected = std::get<TypeKeys>(plain.actions[i].action).events;
    ASSERT_EQ(events.size(), expected.size()) << i;
    for (std::size_t j = 0; j < events.size(); ++j) {
      EXPECT_EQ(events[j].character, expected[j].character) << i << " " << j;
    }
  }
  // Only at the very start is the mark not text.
  EXPECT_THROW(parse("key a\n\xEF\xBB\xBFkey b\n"), ScriptError);
}

// An endless input: one byte, again and again.
class EndlessBytes : public std::streambuf {
 public:
  explicit EndlessBytes(char byte) { buffer_.fill(byte); }

 protected:
  // Hands out the same full buffer each time it runs dry and never reports the end of the input,
  // so a reader without a bound of its own would not stop.
  int_type underflow() override {
    setg(buffer_.data(), buffer_.data(), buffer_.data() + buffer_.size());
    // The conversion keeps a byte such as 0xFF from being taken for the end-of-file value.
    return traits_type::to_int_type(buffer_[0]);
  }

 private:
  std::array<char, 1 << 16> buffer_{};
};

TEST(KeyScript, AnEndlessInputIsRefusedOnceItPassesTheBound) {
  // Endless zero bytes (a device) made one line that grew until memory ran
  // out; endless empty lines overflowed the line count. The second runs
  // against a smaller bound, as a sanitizer build takes a minute for the
  // lines of the real one.
  const std::pair<char, std::int64_t> inputs[] = {{'\0', largest_script_bytes}, {'\n', 1 << 20}};
  for (const auto& [byte, bound] : inputs) {
    EndlessBytes endless(byte);
    std::istream in(&endless);
    try {
      // The last argument replaces the default bound, which the other calls leave alone.
      parse_key_script(in, "endless", why_target_is_unwritable, bound);
      ADD_FAILURE() << "an endless script was accepted";
    } catch (const ScriptError& error) {
      // The refusal concerns the whole input, so it names no line.
      EXPECT_EQ(error.line, 0);
      // The shift turns bytes into MiB: a bound of 1 << 20 reads as "1 MiB".
      EXPECT_EQ(error.message, "cannot read the script endless: it is larger than " +
                                   std::to_string(bound >> 20) + " MiB");
    }
  }
}

TEST(KeyScript, AScriptOfExactlyTheBoundIsRead) {
  const std::string last_line = "key a\n";
  // The 3 stands for "#", the blank and the line end around the filler. With the 6 bytes of the
  // last line the text comes to exactly the bound.
  std::string text = "# " + std::string(largest_script_bytes - 3 - last_line.size(), 'c') + "\n";
  text += last_line;
  ASSERT_EQ(static_cast<std::int64_t>(text.size()), largest_script_bytes);
  std::istringstream in(text);
  const KeyScript script = parse_key_script(in, "large", why_target_is_unwritable);
  ASSERT_EQ(script.actions.size(), 1u);
  // The key on the second line shows that the input was read to its last byte and not cut short.
  EXPECT_EQ(script.actions[0].line, 2);
}

// The page's scripts are text in memory: read in the same blocks, they give
// the same script, or the same refusal, as a stream of the same bytes.
TEST(KeyScript, AScriptInMemoryReadsAsTheSameBytesStreamed) {
  // A first line longer than a block, and no line end at the very end.
  const std::string script = "# " + std::string(70000, 'c') + "\nkey a\nwait 2\ntext b";
  const KeyScript from_memory = parse_key_script(script, "keys.txt", why_target_is_unwritable);
  const KeyScript streamed = parse(script);
  EXPECT_EQ(from_memory.name, "keys.txt");
  EXPECT_EQ(from_memory.last_tick, streamed.last_tick);
  // The key and the text give an action each; the wait only shows in their ticks.
  ASSERT_EQ(from_memory.actions.size(), 2u);
  for (std::size_t i = 0; i < streamed.actions.size(); ++i) {
    EXPECT_EQ(from_memory.actions[i].tick, streamed.actions[i].tick) << i;
    EXPECT_EQ(from_memory.actions[i].line, streamed.actions[i].line) << i;
  }
  // The length is given because the text holds a zero byte: 6 bytes for the first line and 7 for
  // the second. Without it the string would end after "key ", at 10 bytes.
  const std::string nul_line("key a\nkey \0b\n", 13);
  // Both messages are kept so they can be compared. A parse that accepted the line would leave its
  // entry empty and fail the checks below.
  std::string refusals[2];
  try {
    parse_key_script(nul_line, "keys.txt", why_target_is_unwritable);
  } catch (const ScriptError& error) {
    refusals[0] = error.message;
  }
  try {
    parse(nul_line);
  } catch (const ScriptError& error) {
    refusals[1] = error.message;
  }
  EXPECT_THAT(refusals[0], StartsWith("keys.txt line 2"));
  EXPECT_EQ(refusals[0], refusals[1]);
}

TEST(KeyScript, AnEmptyScriptRunsOutAtTheFirstTick) {
  const KeyScript script = parse("# nothing\n\n");
  EXPECT_TRUE(script.actions.empty());
  // Counting starts at tick 1, and with no wait the script ends there.
  EXPECT_EQ(script.last_tick, 1);
}

// The line is a std::string because some cases hold a zero byte, which a plain C string could not
// carry past that point. The complaint is a part of the message, not all of it.
struct MalformedCase {
  const char* label;
  std::string line;
  std::string complaint;
};

class MalformedScripts : public ::testing::TestWithParam<MalformedCase> {};

TEST_P(MalformedScripts, AreRefusedNamingTheLine) {
  try {
    parse("key a\n# fine so far\n" + GetParam().line + "\nkey b\n");
    FAIL() << "accepted";
  } catch (const ScriptError& error) {
    EXPECT_EQ(error.line, 3);
    EXPECT_THAT(error.message, StartsWith("keys.txt line 3: "));
    EXPECT_THAT(error.message, HasSubstr(GetParam().complaint));
  }
}

// Some rows rest on byte counts. The name with a zero byte is given as 24 bytes so that ".png" is
// not lost. "/tmp/" and 5000 letters make 5005. A long word is echoed up to 100 bytes, but 99
// letters and a two-byte character are cut at 99, since 100 would split the character. Text is
// judged byte by byte, so the accented letter is refused by its first byte, 195. The "\x01"
// literal is split because the "b" after it would be read as another hex digit.
INSTANTIATE_TEST_SUITE_P(
    Table, MalformedScripts,
    ::testing::Values(
        // Every command, as the message lists them.
        MalformedCase{"UnknownCommand", "press a",
                      "unknown command \"press\" (known: key text break pause wait "
                      "screenshot textdump phaseshot record trace close)"},
        MalformedCase{"CommandsAreCaseSensitive", "Key a", "unknown command \"Key\""},
        MalformedCase{"UnknownKeyName", "key a Return", "unknown key name \"Return\""},
        MalformedCase{"UnknownModifier", "key Meta+a", "unknown key name \"Meta+a\""},
        MalformedCase{"PrefixWithoutKey", "key Ctrl+Foo", "unknown key name \"Ctrl+Foo\""},
        MalformedCase{"KeyWithoutNames", "key   # nothing", "key needs at least one key name"},
        MalformedCase{"TextWithoutString", "text", "text needs something to type"},
        MalformedCase{"TextNotPrintable", "text caf\xc3\xa9", "not code 195"},
        MalformedCase{"WaitWithoutNumber", "wait", "wait needs a whole number"},
        MalformedCase{"WaitWord", "wait x", "not \"x\""},
        MalformedCase{"WaitFraction", "wait 1.5", "not \"1.5\""},
        MalformedCase{"WaitNegative", "wait -2", "not \"-2\""},
        MalformedCase{"WaitZero", "wait 0", "not \"0\""},
        MalformedCase{"WaitTooLong", "wait 1000000001", "not \"1000000001\""},
        MalformedCase{"WaitTwoNumbers", "wait 1 2", "unexpected \"2\""},
        MalformedCase{"BreakWithArgument", "break now", "unexpected \"now\" after break"},
        MalformedCase{"CloseWithArgument", "close 1", "unexpected \"1\" after close"},
        MalformedCase{"ScreenshotWithoutFile", "screenshot", "screenshot needs a file name"},
        MalformedCase{"TextdumpWithoutFile", "textdump # later", "textdump needs a file name"},
        MalformedCase{"PhaseshotWithoutFile", "phaseshot", "phaseshot needs a file name"},
        MalformedCase{"FileNameWithBlank", "screenshot a b.png", "unexpected \"b.png\""},
        MalformedCase{"MissingFolder", "screenshot /nonexistent-folder/a.png",
                      "there is no folder /nonexistent-folder"},
        MalformedCase{"FileIsFolder", "textdump /tmp", "it is a folder"},
        MalformedCase{"RecordWithoutFile", "record", "record needs a file name"},
        MalformedCase{"StopWithArgument", "trace stop now", "unexpected \"now\" after stop"},
        MalformedCase{"RecordIntoMissingFolder", "record /nonexistent-folder/r.gif",
                      "there is no folder"},
        MalformedCase{"FileIsFullDevice", "screenshot /dev/full",
                      "cannot write /dev/full: it is a device, a pipe or a socket"},
        MalformedCase{"FileIsNullDevice", "textdump /dev/null",
                      "cannot write /dev/null: it is a device, a pipe or a socket"},
        MalformedCase{"NulInFileName", std::string("screenshot nul/shot\0.png", 24),
                      "cannot write nul/shot\\x00.png: a file name may not hold control"},
        MalformedCase{"ControlByteInFileName",
                      "textdump ./a\x01"
                      "b.txt",
                      "./a\\x01b.txt: a file name"},
        MalformedCase{"PathTooLong", "screenshot /tmp/" + std::string(5000, 'p'),
                      "the path is too long (5005 bytes, at most 4095)"},
        MalformedCase{"NameTooLong", "screenshot /tmp/" + std::string(300, 'n'),
                      "the name is too long"},
        MalformedCase{"FolderPathTooLong", "screenshot /tmp/" + std::string(300, 'f') + "/a.png",
                      "the path is too long"},
        // What a script says is echoed with its control bytes shown, and cut.
        MalformedCase{"EscapeSequenceInKeyName", "key \x1b[2J", "unknown key name \"\\x1B[2J\""},
        MalformedCase{"CarriageReturnInCommand", "press\rkey a",
                      "unknown command \"press\\x0Dkey\""},
        MalformedCase{"DeleteInWait", "wait 1\x7f", "not \"1\\x7F\""},
        MalformedCase{"HugeWord", "key " + std::string(10000, 'w'),
                      "unknown key name \"" + std::string(100, 'w') + "... (10000 bytes)\""},
        MalformedCase{"HugeWordCutBeforeACharacter", "close " + std::string(99, 'u') + "\xC3\xA9",
                      "\"" + std::string(99, 'u') + "... (101 bytes)\" after close"}),
    [](const auto& param_info) { return std::string(param_info.param.label); });

// The reader touches no file itself: whether a name can be written is the
// host's to say, through the check it hands in.
TEST(KeyScript, EveryOutputFileIsPutToTheCheckHandedIn) {
  std::vector<std::string> asked;
  // The check answers with the reason a name cannot be written, or with an empty string to accept
  // it.
  const OutputCheck check = [&asked](const std::string& path) -> std::string {
    asked.push_back(path);
    return path == "taken.png" ? "it is taken" : "";
  };
  std::istringstream outputs(
      "screenshot a.png\ntextdump b.txt\nphaseshot c.png\nrecord d.gif\nrecord stop\n"
      "trace e.csv\ntrace stop\n");
  // All seven lines become actions, though only five of them name a file.
  EXPECT_EQ(parse_key_script(outputs, "keys.txt", check).actions.size(), 7u);
  // Each name is asked about once, in script order and just as written. The two "stop" lines name
  // no file, so they are not put to the check.
  EXPECT_THAT(asked, ::testing::ElementsAre("a.png", "b.txt", "c.png", "d.gif", "e.csv"));

  std::istringstream refused("wait 1\nscreenshot taken.png\n");
  try {
    parse_key_script(refused, "keys.txt", check);
    ADD_FAILURE() << "a name the check refuses was accepted";
  } catch (const ScriptError& error) {
    EXPECT_EQ(error.line, 2);
    // The parser supplies the script name, the line and the path; only the words after the last
    // colon come from the check.
    EXPECT_EQ(error.message, "keys.txt line 2: cannot write taken.png: it is taken");
  }
}

TEST(KeyScript, AFifoOrASymbolicLinkIsRefusedAndLeftAsItWas) {
  ScratchFolder folder;
  // A FIFO has no reader here, so a check that opened it for writing in the usual way would hang
  // the test.
  ASSERT_EQ(mkfifo(folder.file("fifo").c_str(), 0600), 0);
  // The unnamed stream is destroyed at the end of the statement, so the file is complete before
  // the link to it is made.
  std::ofstream(folder.file("real.png")) << "kept";
  std::filesystem::create_symlink(folder.file("real.png"), folder.file("link.png"));
  // The target does not exist, so a check or writer that followed the link would create it.
  std::filesystem::create_symlink(folder.file("nowhere.png"), folder.file("dangling.png"));
  // Both links are refused for being links: link.png leads to an ordinary file and gets the same
  // complaint as the one that leads nowhere.
  const std::pair<const char*, const char*> cases[] = {
      {"fifo", "it is a device, a pipe or a socket"},
      {"link.png", "it is a symbolic link"},
      {"dangling.png", "it is a symbolic link"}};
  for (const auto& [name, complaint] : cases) {
    try {
      parse("screenshot " + folder.file(name) + "\n");
      ADD_FAILURE() << name << " was accepted";
    } catch (const ScriptError& error) {
      EXPECT_THAT(error.message, HasSubstr(folder.file(name) + ": " + complaint));
    }
  }
  // The check must only look: it may not replace the FIFO or the link, nor create the missing
  // target.
  EXPECT_TRUE(std::filesystem::is_fifo(folder.file("fifo")));
  EXPECT_TRUE(std::filesystem::is_symlink(folder.file("link.png")));
  EXPECT_FALSE(std::filesystem::exists(folder.file("nowhere.png")));
}

TEST(KeyScript, AFolderThatCannotBeWrittenIsRefused) {
  // Root is not held back by permission bits, so the refusal could not be provoked.
  if (geteuid() == 0) GTEST_SKIP() << "running as root: every folder is writable";
  ScratchFolder folder;
  std::filesystem::create_directory(folder.file("locked"));
  // The owner may list and enter the folder but not create files in it.
  chmod(folder.file("locked").c_str(), 0500);
  // EXPECT rather than ASSERT, so that a failure still reaches the line that restores write
  // access.
  EXPECT_THROW(parse("screenshot " + folder.file("locked/a.png") + "\n"), ScriptError);
  chmod(folder.file("locked").c_str(), 0700);
}

TEST(KeyScript, LoadsAFileAndRefusesAnUnreadableOne) {
  ScratchFolder folder;
  // The unnamed stream closes the file at once, so the text is on disk before it is loaded.
  std::ofstream(folder.file("keys.txt")) << "key a\nwait 2\nkey b\n";
  const KeyScript script = load_key_script(folder.file("keys.txt"), why_target_is_unwritable);
  EXPECT_EQ(script.actions.size(), 2u);
  // A loaded script is named by the path it came from, so its messages point to that file.
  EXPECT_EQ(script.name, folder.file("keys.txt"));

  for (const std::string& bad : {folder.file("absent.txt"), folder.file("")}) {
    try {
      load_key_script(bad, why_target_is_unwritable);
      FAIL() << bad << " was accepted";
    } catch (const ScriptError& error) {
      EXPECT_EQ(error.line, 0);
      EXPECT_THAT(error.message, HasSubstr("cannot read the script " + bad));
    }
  }
}

}  // namespace
}  // namespace vp
