/*
 * Checks sine_parts and cosine_parts to the last bit against a fixed table of arguments. Each
 * entry holds one argument with both expected results as sign, exponent and significand, and a
 * single loop passes the argument to both functions. The arguments run from zero and tiny values
 * up to 2^31 in size, and each name tells how its argument is handled, so a failure points at the
 * path that broke.
 */
#include "real/sine_cosine.h"

#include <gtest/gtest.h>

namespace vp {
namespace {

struct WorkedValue {
  const char* name;
  ExtendedParts x;
  ExtendedParts sine;
  ExtendedParts cosine;
};

constexpr std::uint64_t top_bit = std::uint64_t{1} << 63;
// A significand of 2^63 stands for 1, so a value is significand / 2^63 * 2^exponent: -0.75 is
// {true, -1, 0xc000000000000000}, that is -(1.5 * 2^-1).
constexpr ExtendedParts one{false, 0, top_bit};

// Values from MPFR (64 bits, to nearest), so that a build without MPFR, or
// on another machine, still checks a few answers of each path to the bit.
TEST(SineCosine, WorkedValues) {
  // For tiny x the cosines can be checked by hand as 1 - x^2/2. For 2^-20 that is 1 - 2^-41, or
  // 2^64 - 2^23 = 0xffffffffff800000 at exponent -1. Just below 2^-32 it differs from 1 by less
  // than 2^-65, half the spacing under 1, and so rounds to 1.
  const WorkedValue cases[] = {
      {"zero", {false, 0, 0}, {false, 0, 0}, one},
      {"negative zero keeps its sign", {true, 0, 0}, {true, 0, 0}, one},
      {"just below 2^-32", {true, -33, ~std::uint64_t{0}}, {true, -33, ~std::uint64_t{0}}, one},
      {"smallest of the format", {false, -16445, top_bit}, {false, -16445, top_bit}, one},
      {"2^-20, by the small series",
       {false, -20, top_bit},
       {false, -21, 0xffffffffffd55555},
       {false, -1, 0xffffffffff800000}},
      {"3/512, half-way between two table points",
       {false, -8, 0xc000000000000000},
       {false, -8, 0xbfffb8000819992b},
       {false, -1, 0xfffee00035fffbf3}},
      {"just below 2^-9, the largest by the small series",
       {false, -10, ~std::uint64_t{0}},
       {false, -10, 0xfffff55555777776},
       {false, -1, 0xffffe00000aaaaa9}},
      {"1000 pi/2 + 2^-20, reduced to the small series",
       {false, 10, 0xc4597b8454a04da8},
       {false, -20, 0x800000001de03b9c},
       {false, -1, 0xffffffffff800000}},
      {"1000 pi/2 - 2^-27, reduced to a negative remainder",
       {false, 10, 0xc4597b8250a04da8},
       {true, -28, 0xffffffe20a6f0e64},
       {false, -1, 0xfffffffffffffe00}},
      {"1000 pi/2 + 2^-30, reduced by the accurate path alone",
       {false, 10, 0xc4597b8255204da8},
       {false, -30, 0x80000077d643c3c3},
       {false, -1, 0xfffffffffffffff8}},
      {"nearest to (123456789 + 1/2) pi/2, half-way between quadrants",
       {false, 27, 0xb8f115f76e8ddd65},
       {false, -1, 0xb504f333ff757d56},
       {true, -1, 0xb504f333f4474bb3}},
      {"-0.75, from the table",
       {true, -1, 0xc000000000000000},
       {true, -1, 0xae7fe0b5fc786b2e},
       {false, -1, 0xbb4ff632a908f73f}},
      {"1, reduced by one quadrant",
       {false, 0, top_bit},
       {false, -1, 0xd76aa47848677021},
       {false, -1, 0x8a51407da8345c92}},
      {"nearest to pi, a remainder of 2^-65",
       {false, 1, 0xc90fdaa22168c235},
       {true, -65, 0xece675d1fc8f8cbb},
       {true, 0, top_bit}},
      {"2^31, the largest argument",
       {false, 31, top_bit},
       {true, -1, 0xf8a7c89f4d7cc236},
       {false, -3, 0xf38616a898f2a4a3}},
      {"-2^31",
       {true, 31, top_bit},
       {false, -1, 0xf8a7c89f4d7cc236},
       {false, -3, 0xf38616a898f2a4a3}},
  };
  for (const WorkedValue& c : cases) {
    EXPECT_EQ(sine_parts(c.x), c.sine) << c.name;
    EXPECT_EQ(cosine_parts(c.x), c.cosine) << c.name;
  }
}

}  // namespace
}  // namespace vp
