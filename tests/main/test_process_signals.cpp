// Signals and pipes around the real program's process: a signal that comes
// while the script is still being read, and a transcript whose reader has gone.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "testing/program_run.h"

extern char** environ;

namespace vp::testing {
namespace {

// The pipe's ends, closed with it.
struct Pipe {
  Pipe() {
    if (::pipe2(ends, O_CLOEXEC) != 0) throw std::runtime_error("no pipe");
  }
  ~Pipe() {
    close_read_end();
    close_write_end();
  }
  void close_read_end() { close_end(ends[0]); }
  void close_write_end() { close_end(ends[1]); }
  static void close_end(int& fd) {
    if (fd >= 0) ::close(fd);
    fd = -1;
  }
  int ends[2] = {-1, -1};
};

// The program, started with the given descriptors as its standard input,
// output and error, in a folder of its own.
struct Process {
  Process(const std::filesystem::path& folder, const std::string& script_argument, int input,
          int output, int errors) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, input, STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, output, STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, errors, STDERR_FILENO);
    posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
    std::vector<std::string> words = program_words();
    words.insert(words.end(), {"--headless", script_argument});
    std::vector<char*> arguments;
    for (std::string& word : words) arguments.push_back(word.data());
    arguments.push_back(nullptr);
    const int failed =
        posix_spawnp(&pid, arguments[0], &actions, nullptr, arguments.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (failed != 0) throw std::runtime_error("cannot start the program");
  }

  // True once the program has its own handler for the signal. An emulator
  // catches every signal itself from its first moment, so behind one the
  // sign is that the program waits on the pipe its script comes through,
  // which it reads only once its handlers are in place.
  bool catches(int signal) const {
    return program_is_emulated ? waits_on_a_pipe() : has_a_handler_for(signal);
  }

  bool has_a_handler_for(int signal) const {
    std::ifstream status(proc_file("status"));
    for (std::string line; std::getline(status, line);) {
      if (line.starts_with("SigCgt:")) {
        const unsigned long long caught = std::stoull(line.substr(7), nullptr, 16);
        return ((caught >> (signal - 1)) & 1U) != 0;
      }
    }
    return false;
  }

  bool waits_on_a_pipe() const {
    std::string waiting_in;
    std::ifstream(proc_file("wchan")) >> waiting_in;
    return waiting_in.find("pipe_read") != std::string::npos;
  }

  std::string proc_file(const std::string& name) const {
    return "/proc/" + std::to_string(pid) + "/" + name;
  }

  // The exit status, or 128 + the signal that ended it.
  int wait() {
    int status = 0;
    ::waitpid(pid, &status, 0);
    pid = -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  }

  ~Process() {
    if (pid > 0) {
      ::kill(pid, SIGKILL);
      ::waitpid(pid, nullptr, 0);
    }
  }

  pid_t pid = -1;
};

int open_in(const ScratchFolder& folder, const std::string& name, int flags) {
  return ::open(folder.file(name).c_str(), flags | O_CLOEXEC, 0644);
}

// Waits up to 20 s for what the program does at once, so that a loaded
// machine cannot make the test fail.
template <typename Condition>
bool eventually(Condition condition) {
  const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (!condition()) {
    if (std::chrono::steady_clock::now() > give_up) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

struct QuitSignal {
  int signal;
  const char* name;
};

class SignalBeforeTheScript : public ::testing::TestWithParam<QuitSignal> {};

// The script comes through standard input only after the signal: the
// handlers must already be there while it is being read.
TEST_P(SignalBeforeTheScript, EndsTheRunCleanlyWithStatusZero) {
  const bool ended_outright = GetParam().signal == SIGTERM || GetParam().signal == SIGHUP;
  if (ended_outright && !program_takes_sigterm)
    GTEST_SKIP() << "wine ends the Windows program outright";
  const ScratchFolder folder("vp-signals");
  Pipe script;
  const int output = open_in(folder, "stdout.txt", O_WRONLY | O_CREAT | O_TRUNC);
  Process process(folder.path(), "-", script.ends[0], output, output);
  ::close(output);
  script.close_read_end();

  ASSERT_TRUE(eventually([&] { return process.catches(GetParam().signal); }))
      << "no handler for the signal while the script is read";
  ASSERT_EQ(::kill(process.pid, GetParam().signal), 0);
  const std::string never_ending = "key x y\nwait 1000000000\n";
  ASSERT_EQ(::write(script.ends[1], never_ending.data(), never_ending.size()),
            static_cast<ssize_t>(never_ending.size()));
  script.close_write_end();

  EXPECT_EQ(process.wait(), 0);
  EXPECT_EQ(read_file(folder.path() / "stdout.txt"), "");
}

INSTANTIATE_TEST_SUITE_P(EachSignal, SignalBeforeTheScript,
                         ::testing::Values(QuitSignal{SIGINT, "interrupt"},
                                           QuitSignal{SIGTERM, "terminate"},
                                           QuitSignal{SIGHUP, "hang_up"}),
                         [](const auto& param_info) { return std::string(param_info.param.name); });

// The transcript's reader is gone before the first line: the run still goes
// to its end and writes the screenshot that follows, reports the loss once,
// and does not claim success.
TEST(BrokenTranscript, IsReportedOnceAndTheRunGoesOnToItsEnd) {
  const ScratchFolder folder("vp-signals");
  std::ofstream(folder.path() / "script.txt")
      << "key x y\nwait 2\nbreak\nwait 1\nscreenshot after.png\nkey q\n";
  const int input = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
  const int errors = open_in(folder, "stderr.txt", O_WRONLY | O_CREAT | O_TRUNC);
  Pipe transcript;
  transcript.close_read_end();
  Process process(folder.path(), "script.txt", input, transcript.ends[1], errors);
  ::close(input);
  ::close(errors);
  transcript.close_write_end();

  EXPECT_EQ(process.wait(), 2);
  const std::string reported = read_file(folder.path() / "stderr.txt");
  EXPECT_EQ(reported,
            "vibrated-pendulum: the transcript could not be written to standard output\n");
  EXPECT_EQ(read_screenshot(folder.path() / "after.png").width, 640U);
}

}  // namespace
}  // namespace vp::testing
