#include "host/script/key_script.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <utility>

#include "host/core/message_text.h"
#include "host/files/atomic_file.h"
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

// Refused now rather than failing after a long run.
std::string parse_output_file(ScriptLine& line, std::string_view command) {
  const std::string path(line.next_word());
  if (path.empty()) line.fail(std::string(command) + " needs a file name");
  line.expect_end("the file name");
  const std::string problem = why_target_is_unwritable(path);
  if (!problem.empty()) line.fail("cannot write " + shown(path) + ": " + problem);
  return path;
}

// "record FILE" / "record stop", and the same for trace.
template <typename Start, typename Stop>
ScriptAction parse_start_or_stop(ScriptLine& line, std::string_view command) {
  if (line.peek_word() == "stop") {
    line.next_word();
    line.expect_end("stop");
    return Stop{};
  }
  return Start{parse_output_file(line, command)};
}

// The lines of a script's input, read in blocks and counted against the
// size bound as they come: a file without line ends (a device, a disk image)
// must not be read whole before it is refused.
class LineReader {
 public:
  LineReader(std::streambuf& input, std::string_view script_name, std::int64_t largest_bytes)
      : input_(input), script_name_(script_name), largest_bytes_(largest_bytes) {}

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
    const std::streamsize got = input_.sgetn(block_.data(), block_size);
    start_ = 0;
    end_ = static_cast<std::size_t>(got);
    bytes_read_ += got;
    if (bytes_read_ > largest_bytes_) {
      throw ScriptError{0, "cannot read the script " + shown(script_name_) +
                               ": it is larger than " + std::to_string(largest_bytes_ >> 20) +
                               " MiB"};
    }
    return got > 0;
  }

  static constexpr std::streamsize block_size = 1 << 16;
  std::streambuf& input_;
  std::string_view script_name_;
  std::int64_t largest_bytes_;
  std::array<char, block_size> block_{};
  std::size_t start_ = 0;
  std::size_t end_ = 0;
  std::int64_t bytes_read_ = 0;
};

// Adds what one line says to the script: an action at the current tick, or
// (for wait) a later current tick.
void parse_line(ScriptLine& line, KeyScript& script) {
  const std::string_view command = line.next_word();
  if (command.empty()) return;
  const auto at_current_tick = [&](ScriptAction action) {
    script.actions.push_back({script.last_tick, line.number(), std::move(action)});
  };
  if (command == "key") {
    at_current_tick(parse_key(line));
  } else if (command == "text") {
    at_current_tick(parse_text(line));
  } else if (command == "break") {
    at_current_tick(parse_combination(line, command, break_combination()));
  } else if (command == "pause") {
    at_current_tick(parse_combination(line, command, pause_combination()));
  } else if (command == "wait") {
    script.last_tick += parse_wait(line);
  } else if (command == "screenshot") {
    at_current_tick(TakeScreenshot{parse_output_file(line, command)});
  } else if (command == "textdump") {
    at_current_tick(TakeTextDump{parse_output_file(line, command)});
  } else if (command == "phaseshot") {
    at_current_tick(TakePhaseShot{parse_output_file(line, command)});
  } else if (command == "record") {
    at_current_tick(parse_start_or_stop<StartRecording, StopRecording>(line, command));
  } else if (command == "trace") {
    at_current_tick(parse_start_or_stop<StartTrace, StopTrace>(line, command));
  } else if (command == "close") {
    line.expect_end(command);
    at_current_tick(CloseRun{});
  } else {
    line.fail("unknown command \"" + shown(command) +
              "\" (known: key text break pause wait screenshot textdump phaseshot record trace "
              "close)");
  }
}

}  // namespace

KeyScript parse_key_script(std::istream& in, std::string_view script_name,
                           std::int64_t largest_bytes) {
  KeyScript script;
  script.name = script_name;
  LineReader lines(*in.rdbuf(), script_name, largest_bytes);
  std::string text;
  for (std::int64_t number = 1; lines.next(text); ++number) {
    if (number == 1 && text.starts_with(byte_order_mark)) text.erase(0, byte_order_mark.size());
    if (text.ends_with('\r')) text.pop_back();
    ScriptLine line(text, number, script_name);
    parse_line(line, script);
  }
  return script;
}

KeyScript load_key_script(const std::string& path) {
  if (path == "-") return parse_key_script(std::cin, "standard input");
  std::error_code error;
  if (std::filesystem::is_directory(path, error)) {
    throw ScriptError{0, "cannot read the script " + shown(path) + ": it is a folder"};
  }
  std::ifstream file(path);
  if (!file) {
    throw ScriptError{0, "cannot read the script " + shown(path) + ": " + std::strerror(errno)};
  }
  return parse_key_script(file, path);
}

}  // namespace vp
