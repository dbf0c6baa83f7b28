#include "base/check_point.h"

#include <gtest/gtest.h>

namespace vp {
namespace {

struct CountingHandler final : PendingRequests {
  int calls = 0;
  Requests* requests = nullptr;
  void take_requests() override {
    ++calls;
    requests->take_all();
  }
};

TEST(CheckPoint, RecordsTheSiteAndCallsTheHandlerOnlyWhenARequestIsPending) {
  Requests requests;
  CheckPoints points(requests);
  CountingHandler handler;
  handler.requests = &requests;
  points.install(handler);

  constexpr CodeRegion region{0x0100, 6};
  constexpr StepSite first = region.step();
  constexpr StepSite second = region.step();
  points.check_point(first);
  EXPECT_EQ(handler.calls, 0);
  EXPECT_EQ(points.last_site(), first);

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

}  // namespace
}  // namespace vp
