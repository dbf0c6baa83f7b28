// The sweep's threads when the system gives fewer than were asked for: the
// thread starter is the system's own but for a limit, so the cases do not
// depend on how many processes this user already has, or on being able to
// make another user for a real process limit.
#include <gtest/gtest.h>

#include <cerrno>
#include <optional>
#include <system_error>
#include <vector>

#include "sweep/sweep_runner.h"

namespace vp {
namespace {

SweepSettings small_sweep(bool continued) {
  SweepSettings settings;
  settings.from = 0.15;
  settings.to = 0.25;
  settings.count = 6;
  settings.settle_periods = 5;
  settings.plotted_periods = 3;
  settings.continued = continued;
  return settings;
}

// Starts threads as the system does, until `limit` have started.
ThreadStarter starter_with_limit(unsigned limit) {
  return [limit, started = 0u](std::function<void()> work) mutable {
    if (started == limit) throw std::system_error(EAGAIN, std::generic_category());
    ++started;
    return start_thread(std::move(work));
  };
}

std::vector<std::vector<double>> angles_of(const SweepOutcome& outcome) {
  std::vector<std::vector<double>> angles;
  for (const SweepColumn& column : outcome.columns) angles.push_back(column.angles);
  return angles;
}

struct Limit {
  bool continued;
  unsigned limit;
  unsigned expected_threads;
};

class ThreadLimit : public ::testing::TestWithParam<Limit> {};

// However few threads start, those that do run every column, and the same
// columns as a sweep given all it asked for; only none at all does nothing.
TEST_P(ThreadLimit, TheSweepGoesOnWithTheThreadsThereAreOrDoesNothing) {
  const Limit& limit = GetParam();
  const SweepSettings settings = small_sweep(limit.continued);
  const Requests requests;
  std::vector<ThreadShortage> told;
  const SweepOutcome outcome = run_sweep(
      settings, 4, requests, [](std::int64_t) {},
      [&told](const ThreadShortage& shortage) { told.push_back(shortage); },
      starter_with_limit(limit.limit));

  EXPECT_EQ(outcome.threads, limit.expected_threads);
  const bool short_of_threads = limit.limit < (limit.continued ? 1u : 4u);
  ASSERT_EQ(told.size(), short_of_threads ? 1u : 0u);
  if (short_of_threads) {
    EXPECT_EQ(told[0].started, limit.expected_threads);
    EXPECT_EQ(told[0].reason, std::generic_category().message(EAGAIN));
  }
  if (limit.expected_threads == 0) {
    EXPECT_TRUE(outcome.columns.empty());
    return;
  }
  const SweepOutcome unlimited = run_sweep(settings, 4, requests, [](std::int64_t) {});
  EXPECT_EQ(outcome.columns.size(), unlimited.columns.size());
  EXPECT_TRUE(angles_of(outcome) == angles_of(unlimited));
}

INSTANTIATE_TEST_SUITE_P(Sweeps, ThreadLimit,
                         ::testing::Values(Limit{false, 0, 0}, Limit{false, 1, 1},
                                           Limit{false, 3, 3}, Limit{false, 4, 4},
                                           Limit{true, 0, 0}, Limit{true, 1, 1}));

}  // namespace
}  // namespace vp
