#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <istream>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "display/keyboard.h"

namespace vp {

// A script that cannot be run; the message names the script and the line
// (line 0 when the script as a whole cannot be read).
struct ScriptError {
  std::int64_t line;
  std::string message;
};

// What one script line does when its tick comes.
struct TypeKeys {
  std::vector<PcKeyEvent> events;  // each press followed by its release
};
// "4:3" after a file name: the picture at the export size (as the window's
// screenshots and recordings are), not the frame buffer's own 640 x 350.
struct TakeScreenshot {
  std::string path;
  bool export_form = false;
};
struct TakeTextDump {
  std::string path;
};
struct TakePhaseShot {
  std::string path;
  bool export_form = false;
};
struct CloseRun {};
struct StartRecording {
  std::string path;
  int speed = 0;  // 0: as the command line says; else a time-lapse this many times faster
  bool export_form = false;
};
struct StopRecording {};
struct StartTrace {
  std::string path;
};
struct StopTrace {};
using ScriptAction = std::variant<TypeKeys, TakeScreenshot, TakeTextDump, TakePhaseShot, CloseRun,
                                  StartRecording, StopRecording, StartTrace, StopTrace>;

struct TimedAction {
  std::int64_t tick;  // 1: the program's first look at the keyboard
  std::int64_t line;
  ScriptAction action;
};

struct KeyScript {
  std::string name;
  // In script order, so in tick order. A deque grows without the spare
  // capacity of a vector, which for a script of millions of lines is a
  // third of its memory.
  std::deque<TimedAction> actions;
  // The tick at which the script has run out: that of its last line, or
  // later by the waits that follow it.
  std::int64_t last_tick = 1;
};

// The longest single wait; far beyond any run, small enough that no sum of
// waits overflows.
inline constexpr std::int64_t longest_wait = 1'000'000'000;

// Far beyond any script written by hand or by a program, small enough that
// reading the wrong file (a device, a disk image) stops soon.
inline constexpr std::int64_t largest_script_bytes = 64 << 20;

// Why the host could not write an output file of this name, or "" when it
// can: asked of every file a script names, so that a bad name is refused
// before the run rather than after it.
using OutputCheck = std::function<std::string(const std::string& path)>;

// Reads a whole script and refuses it, naming the line, if any line is
// malformed or names an output file that `check` refuses, or if it is
// larger than largest_bytes (a whole number of MiB). A byte-order mark at
// its start and carriage returns before the line ends (a script saved on
// Windows) are taken as plain text would be.
KeyScript parse_key_script(std::istream& in, std::string_view script_name, const OutputCheck& check,
                           std::int64_t largest_bytes = largest_script_bytes);
// The same for a script already in memory: the page's, which reads no
// streams (their library would be most of the page's code).
KeyScript parse_key_script(std::string_view text, std::string_view script_name,
                           const OutputCheck& check);
// "-" reads standard input.
KeyScript load_key_script(const std::string& path, const OutputCheck& check);

}  // namespace vp
