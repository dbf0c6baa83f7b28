/*
 * Checks that a GIF's delays, whole hundredths of a second, add up to the true time rounded down,
 * because the clock carries what rounding leaves over into the next delay.
 */
#include "host/gif/gif_clock.h"

#include <gtest/gtest.h>

#include <vector>

namespace vp {
namespace {

std::vector<int> delays(int frames_per_second, int pictures, int frames_each) {
  GifClock clock(frames_per_second);
  std::vector<int> result;
  for (int i = 0; i < pictures; ++i) result.push_back(clock.delay_for(frames_each));
  return result;
}

TEST(GifClock, CarriesTheRemainderSoThatSixtyFramesMakeOneSecond) {
  // Six frames end at 1.67, 3.33, 5, 6.67, 8.33 and 10 hundredths; rounded down these are 1, 3, 5,
  // 6, 8 and 10, and the delays are their differences.
  EXPECT_EQ(delays(60, 6, 1), (std::vector<int>{1, 2, 2, 1, 2, 2}));
  EXPECT_EQ(delays(30, 3, 1), (std::vector<int>{3, 3, 4}));
  EXPECT_EQ(delays(50, 2, 1), (std::vector<int>{2, 2}));
  EXPECT_EQ(delays(60, 3, 4), (std::vector<int>{6, 7, 7}));
}

TEST(GifClock, NeverDriftsOverAnHour) {
  GifClock clock(60);
  long long total = 0;
  for (int frame = 0; frame < 60 * 3600; ++frame) total += clock.delay_for(1);
  EXPECT_EQ(total, 100 * 3600);
  GifClock odd(7);
  total = 0;
  for (int frame = 0; frame < 7 * 3600 + 3; ++frame) total += odd.delay_for(1);
  EXPECT_EQ(total, 100 * 3600 + 42);  // 3/7 s rounded down
}

}  // namespace
}  // namespace vp
