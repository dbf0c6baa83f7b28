#include "base/check_point.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "testing/taken_count.h"

namespace vp {
namespace {

struct CountingHandler final : PendingRequests {
  int calls = 0;
  Requests* requests = nullptr;
  void take_requests() override {
    ++calls;
    // Taking the flags clears them; left pending, they would bring the handler back at the next
    // check point.
    requests->take_all();
  }
};

TEST(CheckPoint, RecordsTheSiteAndCallsTheHandlerOnlyWhenARequestIsPending) {
  Requests requests;
  CountingHandler handler;
  handler.requests = &requests;
  CheckPoints points(requests, handler);

  constexpr CodeRegion region{0x0100, 2, 6};
  constexpr StepSite first = region.step(1);
  constexpr StepSite second = region.step(2);
  points.check_point(first);
  EXPECT_EQ(handler.calls, 0);
  EXPECT_EQ(points.last_site(), first);

  // Two raises before one check point set the same flag, so the handler runs once.
  requests.raise(Request::brk);
  requests.raise(Request::brk);
  points.check_point(second);
  EXPECT_EQ(handler.calls, 1);
  EXPECT_EQ(points.last_site(), second);
  EXPECT_NE(first.offset, second.offset);
  EXPECT_EQ(second.numbered_line, 6);
  points.check_point(second);
  EXPECT_EQ(handler.calls, 1);
}

TEST(Requests, AreFlagsTakenOnce) {
  Requests requests;
  requests.raise(Request::pause);
  requests.raise(Request::pause);
  requests.raise(Request::quit);
  EXPECT_TRUE(requests.take(Request::pause));
  EXPECT_FALSE(requests.take(Request::pause));
  EXPECT_EQ(requests.take_all(), static_cast<std::uint8_t>(Request::quit));
  EXPECT_FALSE(requests.any_pending());
}

// Another thread raises requests while this one takes them at check points:
// a request raised after the last take is always taken, and none twice.
TEST(Requests, RaisedFromAnotherThreadAreNeitherLostNorTakenTwice) {
  constexpr int rounds = 20000;
  Requests requests;
  testing_support::TakenCount taken;
  std::jthread raiser([&] {
    for (int round = 0; round < rounds; ++round) {
      requests.raise(Request::pause);
      taken.wait_past(round);
    }
  });
  // The taker polls, as the program's check points do; it yields while
  // nothing is pending, so that a raiser which shares its core gets it.
  while (taken.value() < rounds) {
    const std::uint8_t pending = requests.take_all();
    if (pending != 0) {
      ASSERT_EQ(pending, static_cast<std::uint8_t>(Request::pause));
      taken.add_one();
    } else {
      std::this_thread::yield();
    }
  }
  raiser.join();
  EXPECT_EQ(taken.value(), rounds);
  EXPECT_FALSE(requests.any_pending());
}

TEST(Requests, HammeredFlagsStaySeparate) {
  Requests requests;
  std::atomic<bool> stop{false};
  std::thread raiser([&] {
    while (!stop.load()) requests.raise(Request::pause);
  });
  // However late the raiser is scheduled, the takes go on until they have
  // met at least one of its raises.
  int pauses = 0;
  for (int takes = 0; takes < 100000 || pauses == 0; ++takes) {
    const std::uint8_t pending = requests.take_all();
    ASSERT_EQ(pending & ~static_cast<std::uint8_t>(Request::pause), 0);
    pauses += pending != 0;
  }
  stop = true;
  raiser.join();
  requests.raise(Request::brk);
  // The raiser's last pause may still be pending beside the break, so only the break's bit is
  // compared.
  EXPECT_EQ(requests.take_all() & static_cast<std::uint8_t>(Request::brk),
            static_cast<std::uint8_t>(Request::brk));
  EXPECT_GT(pauses, 0);
}

}  // namespace
}  // namespace vp
