// The options' values as the page's diagram checks them too: reals said as
// std::to_chars says them, which the page's library lacks.
#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <random>

#include "main/option_values.h"

namespace vp::testing {
namespace {

std::string to_chars_text(double value) {
  std::array<char, 64> digits{};
  const auto [stop, error] = std::to_chars(digits.data(), digits.data() + digits.size(), value);
  return std::string(digits.data(), stop);
}

TEST(RealText, SaysEveryRealAsToCharsDoes) {
  for (const double value : {0.0, -0.0, 0.55, -2.5, 1e-2, 0.001, 1e-7, 100000.0, 1234567.0, 1e20,
                             1e23, 0.1 + 0.2, 5e-324, 1.7976931348623157e308, 123456789012.0}) {
    EXPECT_EQ(real_text(value), to_chars_text(value)) << to_chars_text(value);
  }
  // Doubles of every size, from their bits.
  std::mt19937_64 bits(20270102);
  for (int i = 0; i < 20000; ++i) {
    const double value = std::bit_cast<double>(bits());
    if (!std::isfinite(value)) continue;
    ASSERT_EQ(real_text(value), to_chars_text(value));
  }
}

}  // namespace
}  // namespace vp::testing
