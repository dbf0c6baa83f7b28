/*
 * Checks power_parts against exact results written out as parts, then against the error codes of
 * the RunError it must throw. Both tests walk a table of named cases; a failed row prints its name
 * and the rest still run. The rows sit where the result fits 64 bits exactly, so that one wrong
 * last bit shows, and at both ends of the exponent range, where too small gives zero and too large
 * is refused.
 */
#include "real/power.h"

#include <gtest/gtest.h>

#include "base/run_error.h"

namespace vp {
namespace {

constexpr std::uint64_t top_bit = std::uint64_t{1} << 63;

// The value is significand 2^(exponent - 63), so the default top bit alone means 2^exponent; with
// the next bit set too, exponent 1 gives 1.5 times 2, or 3.
ExtendedParts number(bool negative, int exponent, std::uint64_t significand = top_bit) {
  return {negative, exponent, significand};
}

struct PowerCase {
  const char* name;
  ExtendedParts base;
  ExtendedParts exponent;
  ExtendedParts result;
};

TEST(Power, ExactCasesAndSigns) {
  const ExtendedParts zero{false, 0, 0};
  const ExtendedParts one = number(false, 0);
  const ExtendedParts three = number(false, 1, top_bit | top_bit >> 1);
  // In 3^40 the power is 1.25 times 2^5. The square of 1.5 2^8191 is 2.25 2^16382, normalised to
  // 1.125 2^16383, hence 0x9000000000000000.
  const PowerCase cases[] = {
      {"the program's 2^2 is exactly 4", number(false, 1), number(false, 1), number(false, 2)},
      {"anything to the 0 is 1, 0^0 too", zero, zero, one},
      {"0 to a positive power", zero, three, zero},
      {"-0 to an odd power keeps the sign", {true, 0, 0}, three, {true, 0, 0}},
      {"(-2)^3", number(true, 1), three, number(true, 3)},
      {"(-2)^-2", number(true, 1), number(true, 1), number(false, -2)},
      {"4^0.5, a whole result of a fractional exponent", number(false, 2), number(false, -1),
       number(false, 1)},
      {"1 to a huge power", one, number(false, 1000), one},
      {"3^40 needs all 64 bits", three, number(false, 5, 0xa000000000000000),
       number(false, 63, 0xa8b8b452291fe821)},
      {"(2^32 - 1)^2 fills 64 bits exactly", number(false, 31, 0xffffffff00000000),
       number(false, 1), number(false, 63, 0xfffffffe00000001)},
      {"(-3/4)^5", number(true, -1, top_bit | top_bit >> 1),
       number(false, 2, top_bit | top_bit >> 2), number(true, -3, 0xf300000000000000)},
      {"the largest power of two kept", number(false, 8191, top_bit | top_bit >> 1),
       number(false, 1), number(false, 16383, 0x9000000000000000)},
      {"the smallest power kept", number(false, -8191), number(false, 1), number(false, -16382)},
      {"a power just below the range is zero", number(false, -8192), number(false, 1), zero},
      {"far below the range is zero", number(false, 1), number(true, 14, 0xa000000000000000), zero},
  };
  for (const PowerCase& c : cases) EXPECT_EQ(power_parts(c.base, c.exponent), c.result) << c.name;
}

struct RefusedCase {
  const char* name;
  ExtendedParts base;
  ExtendedParts exponent;
  ErrorCode error;
};

TEST(Power, RefusesWhatHasNoValue) {
  // Both 2^(2^14) and 2^8192 squared are 2^16384, one binade above the largest result accepted in
  // the test before.
  const RefusedCase cases[] = {
      {"0 to a negative power", {false, 0, 0}, number(true, 0), ErrorCode::division_by_zero},
      {"a negative base to a fractional power", number(true, 1), number(false, -1),
       ErrorCode::illegal_function_call},
      {"beyond the format", number(false, 1), number(false, 14), ErrorCode::overflow},
      {"beyond the format by a whole power", number(false, 8000),
       number(false, 1, top_bit | top_bit >> 1), ErrorCode::overflow},
      {"2^8192 squared, just beyond the format", number(false, 8192), number(false, 1),
       ErrorCode::overflow},
  };
  for (const RefusedCase& c : cases) {
    try {
      power_parts(c.base, c.exponent);
      // Reached only if power_parts returns; without it a missing error would pass unnoticed.
      ADD_FAILURE() << c.name << ": no error";
    } catch (const RunError& error) {
      EXPECT_EQ(error.code(), c.error) << c.name;
    }
  }
}

}  // namespace
}  // namespace vp
