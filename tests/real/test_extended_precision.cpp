#include "real/extended_precision.h"

#include <gtest/gtest.h>

#include <thread>

namespace vp {
namespace {

#ifndef VP_SOFT_EXTENDED_IN_USE
constexpr std::uint16_t x87_precision_53_bits = 0x0200;

// A sum that 64 bits hold and 53 do not.
long double one_plus_2_to_minus_60() {
  volatile long double small = 0x1p-60L;
  volatile long double sum = 1.0L + small;
  return sum;
}

// A thread left at 53 bits, as Windows may start one, rounds every sum as a
// double would; the call puts it back to 64.
TEST(ExtendedPrecision, IsSetTo64BitsFromAThreadAt53) {
  std::thread([] {
    const std::uint16_t original = x87_control_word();
    set_x87_control_word(
        static_cast<std::uint16_t>((original & ~x87_precision_field) | x87_precision_53_bits));
    ASSERT_EQ(one_plus_2_to_minus_60(), 1.0L) << "the unit did not take 53 bits";
    use_extended_precision();
    EXPECT_EQ(x87_control_word() & x87_precision_field, x87_precision_64_bits);
    EXPECT_EQ(x87_control_word() & ~x87_precision_field, original & ~x87_precision_field)
        << "the rest of the control word (rounding, masks) is kept";
    EXPECT_GT(one_plus_2_to_minus_60(), 1.0L);
  }).join();
}
#endif

}  // namespace
}  // namespace vp
