#include "real/sine_cosine.h"

#include <gtest/gtest.h>

#include "same_value.h"

namespace vp {
namespace {

using testing::same_value;

struct WorkedValue {
  const char* name;
  ExtendedParts x;
  ExtendedParts sine;
  ExtendedParts cosine;
};

constexpr std::uint64_t top_bit = std::uint64_t{1} << 63;
constexpr ExtendedParts one{false, 0, top_bit};

// Values from MPFR (64 bits, to nearest), so that a build without MPFR, or
// on another machine, still checks a few answers of each path to the bit.
TEST(SineCosine, WorkedValues) {
  const WorkedValue cases[] = {
      {"zero", {false, 0, 0}, {false, 0, 0}, one},
      {"negative zero keeps its sign", {true, 0, 0}, {true, 0, 0}, one},
      {"just below 2^-32", {true, -33, ~std::uint64_t{0}}, {true, -33, ~std::uint64_t{0}}, one},
      {"smallest of the format", {false, -16445, top_bit}, {false, -16445, top_bit}, one},
  };
  for (const WorkedValue& c : cases) {
    EXPECT_TRUE(same_value(sine_parts(c.x), c.sine)) << c.name;
    EXPECT_TRUE(same_value(cosine_parts(c.x), c.cosine)) << c.name;
  }
}

}  // namespace
}  // namespace vp
