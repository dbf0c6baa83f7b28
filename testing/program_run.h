#pragma once
// Runs the real program on the headless host with a key script, and reads
// back what it left: exit status, console transcript, screenshots, text dumps.

#ifndef _WIN32
#include <sys/wait.h>
#endif

#include <array>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "testing/file_contents.h"
#include "testing/png_reading.h"
#include "testing/scratch_folder.h"

namespace vp::testing {

using Screenshot = testing_support::DecodedPng;

inline Screenshot read_screenshot(const std::filesystem::path& path) {
  Screenshot shot;
  if (!testing_support::decode_png(path.string(), shot)) {
    throw std::runtime_error("no readable screenshot " + path.string());
  }
  return shot;
}

// A text dump: 25 lines of characters, an empty line, 25 lines of colours.
// Read back one byte a cell, with `shaded` standing for the ░ of a cell that
// holds no character.
inline constexpr char shaded = '\x7f';

struct TextDump {
  std::vector<std::string> characters;
  std::vector<std::string> colours;
  // Row r (1-based) from column c (1-based), n cells.
  std::string text(int row, int column, int length) const {
    return characters.at(static_cast<std::size_t>(row - 1))
        .substr(static_cast<std::size_t>(column - 1), static_cast<std::size_t>(length));
  }
  std::string colour(int row, int column, int length) const {
    return colours.at(static_cast<std::size_t>(row - 1))
        .substr(static_cast<std::size_t>(column - 1), static_cast<std::size_t>(length));
  }
};

inline TextDump parse_textdump(const std::string& text) {
  std::istringstream in(text);
  TextDump dump;
  std::string line;
  for (int i = 0; i < 25 && std::getline(in, line); ++i) {
    std::string cells;
    for (std::size_t at = 0; at < line.size(); ++at) {
      if (line.compare(at, 3, "\u2591") == 0) {
        cells += shaded;
        at += 2;
      } else {
        cells += line[at];
      }
    }
    dump.characters.push_back(cells);
  }
  std::getline(in, line);
  for (int i = 0; i < 25 && std::getline(in, line); ++i) dump.colours.push_back(line);
  return dump;
}

inline TextDump read_textdump(const std::filesystem::path& path) {
  if (!std::filesystem::exists(path)) throw std::runtime_error("no text dump " + path.string());
  return parse_textdump(read_file(path));
}

struct HeadlessRun {
  std::shared_ptr<ScratchFolder> scratch;
  int exit_status = -1;
  std::string transcript;  // standard output
  std::string errors;      // standard error
  std::filesystem::path folder;
  Screenshot screenshot(const std::string& name) const { return read_screenshot(folder / name); }
  TextDump textdump(const std::string& name) const { return read_textdump(folder / name); }
};

// Runs a shell command in a fresh folder that holds the script as
// script.txt; output files named in the script land there too. Standard
// input is the file named by input (relative to that folder).
inline HeadlessRun run_in_folder(const std::string& shell_command, const std::string& script,
                                 const std::string& input = "/dev/null") {
  HeadlessRun run;
  run.scratch = std::make_shared<ScratchFolder>("vp-run");
  run.folder = run.scratch->path();
  std::ofstream(run.folder / "script.txt") << script;
  const std::string command = "cd '" + run.folder.string() + "' && { " + shell_command +
                              "; } >stdout.txt 2>stderr.txt <'" + input + "'";
  const int status = std::system(command.c_str());
#ifdef _WIN32
  run.exit_status = status;  // built for Windows only to read files back: nothing runs this
#else
  run.exit_status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
#endif
  run.transcript = read_file(run.folder / "stdout.txt");
  run.errors = read_file(run.folder / "stderr.txt");
  return run;
}

// The program that the tests start: this build's own, a cross-built one
// behind the emulator the build names (VP_PROGRAM_EMULATOR, empty for a
// native build), or another build's, named at run time by
// VP_PROGRAM_UNDER_TEST behind VP_PROGRAM_EMULATOR_UNDER_TEST (the
// windows-program test preset: the Windows exe behind wine). An emulator
// passes signals, standard streams and exit status through.
inline std::string environment(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr ? value : "";
}
// The program the environment names, or `otherwise` where it names none.
inline std::string program_named_by(const char* name, const std::string& otherwise) {
  const std::string named = environment(name);
  return named.empty() ? otherwise : named;
}
inline const bool program_named_at_run_time = !environment("VP_PROGRAM_UNDER_TEST").empty();
inline const std::string program_under_test = program_named_by("VP_PROGRAM_UNDER_TEST", VP_PROGRAM);
inline const std::string program_emulator =
    program_named_at_run_time ? environment("VP_PROGRAM_EMULATOR_UNDER_TEST") : VP_PROGRAM_EMULATOR;

// The words that start it.
inline std::vector<std::string> program_words() {
  std::istringstream emulator(program_emulator);
  std::vector<std::string> words{std::istream_iterator<std::string>(emulator), {}};
  words.push_back(program_under_test);
  return words;
}

inline const bool program_is_emulated = program_words().size() > 1;

// Where the Windows program, run behind wine, differs from the POSIX one; the
// tests ask here and nowhere else. Windows has no SIGTERM: wine ends the
// process outright, no handler runs, so the tests that send it skip. Its
// Ctrl+C is what wine makes of SIGINT. A terminal that the tests give it is
// no Windows console to it, so no progress bar is drawn there. And the C
// library's texts differ: a write past the file size limit (the tests' full
// disk, ulimit -f) reaches the Windows program as "Invalid argument", not
// "File too large".
inline const bool program_is_windows = program_under_test.ends_with(".exe");
inline const bool program_takes_sigterm = !program_is_windows;
inline const bool program_draws_on_terminals = !program_is_windows;
inline const std::string file_too_large =
    program_is_windows ? "Invalid argument" : "File too large";

// A shell command's prefix that limits the files it writes to the given
// number of 1 KiB blocks: the tests' full disk. The program ignores SIGXFSZ
// so that such a write fails as on a full disk; the Windows program cannot
// tell wine's process to, so for it the shell ignores the signal instead.
inline std::string file_size_limit(int blocks) {
  return (program_is_windows ? "trap '' XFSZ; " : "") + std::string("ulimit -f ") +
         std::to_string(blocks) + "; ";
}

// The same words, each quoted for the shell.
inline std::string program_invocation() {
  std::string invocation;
  for (const std::string& word : program_words()) {
    invocation += (invocation.empty() ? "'" : " '") + word + "'";
  }
  return invocation;
}

// The program itself, as a shell command names it. A run that hangs is
// stopped (status 124) so that it fails its test instead of stalling the
// suite; signals sent to it reach the program.
inline const std::string program_command = "timeout -k 5 120 " + program_invocation();

// Runs the program with the arguments, as run_in_folder does.
inline HeadlessRun run_program(const std::string& arguments, const std::string& script = "",
                               const std::string& input = "/dev/null") {
  return run_in_folder(program_command + " " + arguments, script, input);
}

inline HeadlessRun run_headless(const std::string& script) {
  return run_program("--headless script.txt", script);
}

// "key x y" and the waits that put one key into each of the frames given.
inline std::string keys_per_frame(const std::string& key, int count) {
  std::string script;
  for (int i = 0; i < count; ++i) script += "key " + key + "\nwait 1\n";
  return script;
}

}  // namespace vp::testing
