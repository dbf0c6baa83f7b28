#include "host/script/key_script.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <type_traits>
#include <utility>

#include "host/core/message_text.h"
#include "host/keys/key_names.h"

namespace vp {

namespace {

constexpr std::string_view byte_order_mark = "\xEF\xBB\xBF";

// One line being read: its words, taken from the front one at a time.
class ScriptLine {
 public:
  ScriptLine(std::string_view text, std::int64_t number, std::string_view script_name)
      : rest_(text), number_(number), script_name_(script_name) {}

  // The next word, or "" at the end of the line or at a comment: a "#" that
  // begins a word.
  std::string_view next_word() {
    skip_blanks();
    if (rest_.starts_with('#')) rest_ = {};
    const std::size_t end = std::min(rest_.find_first_of(blanks), rest_.size());
    const std::string_view word = rest_.substr(0, end);
    rest_.remove_prefix(end);
    return word;
  }

  std::string_view peek_word() const {
    ScriptLine copy = *this;
    return copy.next_word();
  }

  // Everything after the command and its one separating blank, comment
  // characters included: the string of a text line.
  std::string_view rest_verbatim() {
    if (!rest_.empty()) rest_.remove_prefix(1);
    return std::exchange(rest_, std::string_view{});
  }

  void expect_end(std::string_view after) {
    const std::string_view extra = next_word();
    if (!extra.empty()) fail("unexpected \"" + shown(extra) + "\" after " + std::string(after));
  }

  std::int64_t number() const { return number_; }

  [[noreturn]] void fail(const std::string& message) const {
    throw ScriptError{number_,
                      shown(script_name_) + " line " + std::to_string(number_) + ": " + message};
  }

 private:
  static constexpr std::string_view blanks = " \t";

  void skip_blanks() {
    rest_.remove_prefix(std::min(rest_.find_first_not_of(blanks), rest_.size()));
  }

  std::string_view rest_;
  std::int64_t number_;
  std::string_view script_name_;
};

void add_keystroke(TypeKeys& keys, const PcKeyEvent& press) {
  keys.events.push_back(press);
  keys.events.push_back(release_of(press));
}

TypeKeys parse_key(ScriptLine& line) {
  TypeKeys keys;
  for (std::string_view name = line.next_word(); !name.empty(); name = line.next_word()) {
    const auto press = key_press_named(name);
    if (!press) line.fail("unknown key name \"" + shown(name) + "\"");
    add_keystroke(keys, *press);
  }
  if (keys.events.empty()) line.fail("key needs at least one key name");
  return keys;
}

TypeKeys parse_text(ScriptLine& line) {
  const std::string_view text = line.rest_verbatim();
  if (text.empty()) line.fail("text needs something to type");
  TypeKeys keys;
  for (const char typed : text) {
    const auto press = key_press_typing(typed);
    if (!press) {
      line.fail("text can type only printable characters, not code " +
                std::to_string(static_cast<unsigned char>(typed)));
    }
    add_keystroke(keys, *press);
  }
  return keys;
}

TypeKeys parse_combination(ScriptLine& line, std::string_view command, const PcKeyEvent& press) {
  line.expect_end(command);
  TypeKeys keys;
  add_keystroke(keys, press);
  return keys;
}

std::int64_t parse_wait(ScriptLine& line) {
  const std::string_view word = line.next_word();
  std::int64_t ticks = 0;
  const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), ticks);
  if (word.empty() || error != std::errc{} || end != word.data() + word.size() || ticks < 1 ||
      ticks > longest_wait) {
    line.fail("wait needs a whole number of ticks from 1 to " + std::to_string(longest_wait) +
              (word.empty() ? std::string() : ", not \"" + shown(word) + "\""));
  }
  line.expect_end("the number of ticks");
  return ticks;
}

// Refused now rather than failing after a long run. The line's end is left
// to the caller, as some take words after the name.
std::string parse_output_name(ScriptLine& line, std::string_view command,
                              const OutputCheck& check) {
  const std::string path(line.next_word());
  if (path.empty()) line.fail(std::string(command) + " needs a file name");
  const std::string problem = check(path);
  if (!problem.empty()) line.fail("cannot write " + shown(path) + ": " + problem);
  return path;
}

std::string parse_output_file(ScriptLine& line, std::string_view command,
                              const OutputCheck& check) {
  const std::string path = parse_output_name(line, command, check);
  line.expect_end("the file name");
  return path;
}

bool parse_export_form(ScriptLine& line) {
  if (line.peek_word() != "4:3") return false;
  line.next_word();
  return true;
}

// "screenshot FILE" or "screenshot FILE 4:3", and the same for phaseshot.
template <typename Picture>
Picture parse_picture_file(ScriptLine& line, std::string_view command, const OutputCheck& check) {
  Picture picture{parse_output_name(line, command, check)};
  picture.export_form = parse_export_form(line);
  line.expect_end("the file name or 4:3");
  return picture;
}

// "record FILE [4:3] [speed S]": speed S is a time-lapse S times faster.
constexpr int fastest_record_speed = 1000;

StartRecording parse_start_recording(ScriptLine& line, std::string_view command,
                                     const OutputCheck& check) {
  StartRecording start{parse_output_name(line, command, check)};
  start.export_form = parse_export_form(line);
  if (line.peek_word() == "speed") {
    line.next_word();
    const std::string_view word = line.next_word();
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), start.speed);
    if (word.empty() || error != std::errc{} || end != word.data() + word.size() ||
        start.speed < 1 || start.speed > fastest_record_speed) {
      line.fail("speed needs a whole number from 1 to " + std::to_string(fastest_record_speed) +
                (word.empty() ? std::string() : ", not \"" + shown(word) + "\""));
    }
  }
  line.expect_end("the file name, 4:3 or the speed");
  return start;
}

// "record FILE" / "record stop", and the same for trace.
template <typename Start, typename Stop>
ScriptAction parse_start_or_stop(ScriptLine& line, std::string_view command,
                                 const OutputCheck& check) {
  if (line.peek_word() == "stop") {
    line.next_word();
    line.expect_end("stop");
    return Stop{};
  }
  if constexpr (std::is_same_v<Start, StartRecording>) {
    return parse_start_recording(line, command, check);
  } else {
    return Start{parse_output_file(line, command, check)};
  }
}

// The script as far as it has been read, which each line adds to.
struct ScriptBeingRead {
  KeyScript& script;
  const OutputCheck& check;

  // An action at the current tick.
  void add(const ScriptLine& line, ScriptAction action) {
    script.actions.push_back({script.last_tick, line.number(), std::move(action)});
  }
};

// What a line's first word asks for, and how the rest of the line is read.
struct Command {
  std::string_view name;
  void (*parse)(ScriptLine& line, std::string_view name, ScriptBeingRead& read);
};

// In the order the message for an unknown command lists them.
constexpr Command commands[] = {
    {"key", [](ScriptLine& line, std::string_view,
               ScriptBeingRead& read) { read.add(line, parse_key(line)); }},
    {"text", [](ScriptLine& line, std::string_view,
                ScriptBeingRead& read) { read.add(line, parse_text(line)); }},
    {"break",
     [](ScriptLine& line, std::string_view name, ScriptBeingRead& read) {
       read.add(line, parse_combination(line, name, break_combination()));
     }},
    {"pause",
     [](ScriptLine& line, std::string_view name, ScriptBeingRead& read) {
       read.add(line, parse_combination(line, name, pause_combination()));
     }},
    {"wait", [](ScriptLine& line, std::string_view,
                ScriptBeingRead& read) { read.script.last_tick += parse_wait(line); }},
    {"screenshot",
     [](ScriptLine& line, std::string_view name, ScriptBeingRead& read) {
       read.add(line, parse_picture_file<TakeScreenshot>(line, name, read.check));
     }},
    {"textdump",
     [](ScriptLine& line, std::string_view name, ScriptBeingRead& read) {
       read.add(line, TakeTextDump{parse_output_file(line, name, read.check)});
     }},
    {"phaseshot",
     [](ScriptLine& line, std::string_view name, ScriptBeingRead& read) {
       read.add(line, parse_picture_file<TakePhaseShot>(line, name, read.check));
     }},
    {"record",
     [](ScriptLine& line, std::string_view name, ScriptBeingRead& read) {
       read.add(line, parse_start_or_stop<StartRecording, StopRecording>(line, name, read.check));
     }},
    {"trace",
     [](ScriptLine& line, std::string_view name, ScriptBeingRead& read) {
       read.add(line, parse_start_or_stop<StartTrace, StopTrace>(line, name, read.check));
     }},
    {"close",
     [](ScriptLine& line, std::string_view name, ScriptBeingRead& read) {
       line.expect_end(name);
       read.add(line, CloseRun{});
     }},
};

std::string command_names() {
  std::string names;
  for (const Command& command : commands) {
    if (!names.empty()) names += ' ';
    names += command.name;
  }
  return names;
}

// Up to `most` bytes more of a script's input into `block`; how many, 0 at
// its end.
using ReadBlock = std::function<std::size_t(char* block, std::size_t most)>;

// The lines of a script's input, read in blocks and counted against the
// size bound as they come: a file without line ends (a device, a disk image)
// must not be read whole before it is refused.
class LineReader {
 public:
  LineReader(ReadBlock read_block, std::string_view script_name, std::int64_t largest_bytes)
      : read_block_(std::move(read_block)),
        script_name_(script_name),
        largest_bytes_(largest_bytes) {}

  // The next line without its end; false at the end of the input.
  bool next(std::string& line) {
    line.clear();
    while (true) {
      if (start_ == end_ && !refill()) return !line.empty();
      const char* begin = block_.data() + start_;
      const auto* newline = static_cast<const char*>(std::memchr(begin, '\n', end_ - start_));
      if (newline == nullptr) {
        line.append(begin, end_ - start_);
        start_ = end_;
        continue;
      }
      line.append(begin, newline);
      start_ = static_cast<std::size_t>(newline - block_.data()) + 1;
      return true;
    }
  }

 private:
  bool refill() {
    const std::size_t got = read_block_(block_.data(), block_size);
    start_ = 0;
    end_ = got;
    bytes_read_ += static_cast<std::int64_t>(got);
    if (bytes_read_ > largest_bytes_) {
      throw ScriptError{0, "cannot read the script " + shown(script_name_) +
                               ": it is larger than " + std::to_string(largest_bytes_ >> 20) +
                               " MiB"};
    }
    return got > 0;
  }

  static constexpr std::size_t block_size = 1 << 16;
  ReadBlock read_block_;
  std::string_view script_name_;
  std::int64_t largest_bytes_;
  std::array<char, block_size> block_{};
  std::size_t start_ = 0;
  std::size_t end_ = 0;
  std::int64_t bytes_read_ = 0;
};

// Adds what one line says to the script: an action at the current tick, or
// (for wait) a later current tick.
void parse_line(ScriptLine& line, ScriptBeingRead& read) {
  const std::string_view name = line.next_word();
  if (name.empty()) return;
  const auto* command = std::find_if(std::begin(commands), std::end(commands),
                                     [name](const Command& known) { return known.name == name; });
  if (command == std::end(commands)) {
    line.fail("unknown command \"" + shown(name) + "\" (known: " + command_names() + ")");
  }
  command->parse(line, name, read);
}

KeyScript parse_lines(LineReader& lines, std::string_view script_name, const OutputCheck& check) {
  KeyScript script;
  script.name = script_name;
  ScriptBeingRead read{script, check};
  std::string text;
  for (std::int64_t number = 1; lines.next(text); ++number) {
    if (number == 1 && text.starts_with(byte_order_mark)) text.erase(0, byte_order_mark.size());
    if (text.ends_with('\r')) text.pop_back();
    ScriptLine line(text, number, script_name);
    parse_line(line, read);
  }
  return script;
}

}  // namespace

KeyScript parse_key_script(std::istream& in, std::string_view script_name, const OutputCheck& check,
                           std::int64_t largest_bytes) {
  std::streambuf& input = *in.rdbuf();
  LineReader lines(
      [&input](char* block, std::size_t most) {
        return static_cast<std::size_t>(input.sgetn(block, static_cast<std::streamsize>(most)));
      },
      script_name, largest_bytes);
  return parse_lines(lines, script_name, check);
}

KeyScript parse_key_script(std::string_view text, std::string_view script_name,
                           const OutputCheck& check) {
  LineReader lines(
      [&text](char* block, std::size_t most) {
        const std::size_t taken = text.copy(block, most);
        text.remove_prefix(taken);
        return taken;
      },
      script_name, largest_script_bytes);
  return parse_lines(lines, script_name, check);
}

KeyScript load_key_script(const std::string& path, const OutputCheck& check) {
  if (path == "-") return parse_key_script(std::cin, "standard input", check);
  std::error_code error;
  if (std::filesystem::is_directory(path, error)) {
    throw ScriptError{0, "cannot read the script " + shown(path) + ": it is a folder"};
  }
  std::ifstream file(path);
  if (!file) {
    throw ScriptError{0, "cannot read the script " + shown(path) + ": " + std::strerror(errno)};
  }
  return parse_key_script(file, path, check);
}

}  // namespace vp
