/*
 * Raises real signals in the test process to check that a living QuitSignals turns them into a
 * quit request, restores the earlier handler when it ends, and refuses a second watcher beside the
 * first.
 */
#include "host/process/quit_signals.h"

#include <gtest/gtest.h>

#include <csignal>

namespace vp {
namespace {

struct SignalCase {
  int signal;
  const char* name;
};

class QuitSignalsTest : public ::testing::TestWithParam<SignalCase> {};

TEST_P(QuitSignalsTest, RaisesTheQuitRequestAndNothingElse) {
  Requests requests;
  QuitSignals quit_signals(requests);

  ASSERT_EQ(std::raise(GetParam().signal), 0);

  EXPECT_TRUE(requests.take(Request::quit));
  // The take above has consumed the quit, so whatever is still pending would be another request.
  EXPECT_FALSE(requests.any_pending());
}

// Stands for whatever handler the process had before the run.
extern "C" void earlier_handler(int) {}

using Handler = void (*)(int);

// A null new action makes sigaction report the handler without changing it.
Handler current_handler(int signal) {
  struct sigaction current {};
  sigaction(signal, nullptr, &current);
  return current.sa_handler;
}

TEST_P(QuitSignalsTest, GivesThePreviousHandlerBack) {
  const Handler before = std::signal(GetParam().signal, earlier_handler);
  {
    // The inner scope ends the watcher before the handler is read again.
    Requests requests;
    QuitSignals quit_signals(requests);
    EXPECT_NE(current_handler(GetParam().signal), earlier_handler);
  }
  EXPECT_EQ(current_handler(GetParam().signal), earlier_handler);
  std::signal(GetParam().signal, before);
}

INSTANTIATE_TEST_SUITE_P(EachSignal, QuitSignalsTest,
                         ::testing::Values(SignalCase{SIGINT, "interrupt"},
                                           SignalCase{SIGTERM, "terminate"},
                                           SignalCase{SIGHUP, "hang_up"}),
                         [](const auto& param_info) { return std::string(param_info.param.name); });

TEST(QuitSignals, OnlyOneWatcherAtATime) {
  Requests first_requests, second_requests;
  QuitSignals first(first_requests);
  EXPECT_THROW(QuitSignals second(second_requests), SignalSetupError);

  // The failed second watcher must have left the first one's handler in place, or SIGTERM would
  // end the test process.
  std::raise(SIGTERM);
  EXPECT_TRUE(first_requests.take(Request::quit));
  EXPECT_FALSE(second_requests.any_pending());
}

}  // namespace
}  // namespace vp
