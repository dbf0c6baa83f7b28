#pragma once

#include <cstdint>

namespace vp {

// Twice a machine word: exact 64 x 64-bit products and 128-bit dividends.
// Not ISO C++, but GCC and Clang have it on every platform we build for.
__extension__ typedef unsigned __int128 Uint128;

// The exact product of two words from four 32 x 32-bit products. The middle
// sum is below 3 2^32 and the high word's sum is the product's top, so
// nothing overflows.
constexpr Uint128 product_from_halves(std::uint64_t a, std::uint64_t b) {
  constexpr std::uint64_t half_mask = 0xffff'ffff;
  const std::uint64_t a_low = a & half_mask, a_high = a >> 32;
  const std::uint64_t b_low = b & half_mask, b_high = b >> 32;
  const std::uint64_t low = a_low * b_low;
  const std::uint64_t cross_1 = a_high * b_low;
  const std::uint64_t cross_2 = a_low * b_high;
  const std::uint64_t middle = (low >> 32) + (cross_1 & half_mask) + (cross_2 & half_mask);
  const std::uint64_t high = a_high * b_high + (cross_1 >> 32) + (cross_2 >> 32) + (middle >> 32);
  return (Uint128{high} << 64) | ((middle << 32) | (low & half_mask));
}

// The exact product of two words, the one way every word product of the
// reals is formed.
constexpr Uint128 wide_product(std::uint64_t a, std::uint64_t b) {
#if defined(__wasm__)
  // WebAssembly has no instruction for a product's high word, so the
  // compiler forms a 128-bit product by calling its library's full
  // 128 x 128-bit multiply; the halves in registers are several times faster.
  return product_from_halves(a, b);
#else
  return Uint128{a} * b;
#endif
}

}  // namespace vp
