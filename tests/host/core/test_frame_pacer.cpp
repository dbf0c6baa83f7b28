#include "host/core/frame_pacer.h"

#include <gtest/gtest.h>

#include <chrono>

namespace vp {
namespace {

using Milliseconds = std::chrono::duration<double, std::milli>;

TEST(FramePacer, FramesFollowOnePeriodApartWhileTheRunKeepsUp) {
  FramePacer<Milliseconds> pacer(50);
  EXPECT_TRUE(pacer.paced());
  // The first frame is due at once; each next one a period after the last,
  // however early or late within that period the frame ended.
  EXPECT_EQ(pacer.next_frame(Milliseconds(1000)), Milliseconds(1000));
  EXPECT_EQ(pacer.next_frame(Milliseconds(1001)), Milliseconds(1020));
  EXPECT_EQ(pacer.next_frame(Milliseconds(1039)), Milliseconds(1040));
  EXPECT_EQ(pacer.next_frame(Milliseconds(1045)), Milliseconds(1060));
}

TEST(FramePacer, AfterAStallTheFramesGoOnFromNow) {
  FramePacer<std::chrono::steady_clock::duration> pacer(50);
  using std::chrono::milliseconds;
  pacer.next_frame(milliseconds(1000));
  // A frame a whole period late is not made up for by frames that rush.
  EXPECT_EQ(pacer.next_frame(milliseconds(1041)), milliseconds(1041));
  EXPECT_EQ(pacer.next_frame(milliseconds(1050)), milliseconds(1061));
  // Less than a period late, the frames catch up.
  EXPECT_EQ(pacer.next_frame(milliseconds(1095)), milliseconds(1081));
  EXPECT_EQ(pacer.next_frame(milliseconds(1096)), milliseconds(1101));
}

TEST(FramePacer, NoRateIsUnpaced) {
  EXPECT_FALSE(FramePacer<Milliseconds>(0).paced());
}

}  // namespace
}  // namespace vp
