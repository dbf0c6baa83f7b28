#pragma once

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

#include "real/bit_copy.h"
#include "real/extended_parts.h"

// The compiler's own long double, where it is the x87 extended format: the
// primitives that the store rules and the elementary functions are written in,
// each one instruction or a library call that rounds exactly as the software
// type does.

namespace vp {

static_assert(std::numeric_limits<long double>::digits == 64 &&
                  std::numeric_limits<long double>::max_exponent == 16384,
              "the native extended type is the x87 format; elsewhere the software type serves");

namespace detail {

// The format's memory image: the significand, then sign and biased exponent,
// in exactly its ten bytes.
struct [[gnu::packed]] X87Image {
  std::uint64_t significand;
  std::uint16_t sign_and_exponent;
};
static_assert(sizeof(X87Image) == 10);
constexpr int x87_bias = 16383;

}  // namespace detail

inline ExtendedParts parts_of(long double value) {
  // The unit's own ten-byte store, read back by two loads within it: the
  // compiler's copy of the value reads the last two bytes with an eight-byte
  // load reaching past the store, which is then not forwarded from it but
  // waits for it to reach the cache, longer than the rest of a conversion.
  // A constant is still taken apart as the program is compiled.
  detail::X87Image image;
  if (__builtin_constant_p(value)) {
    std::memcpy(&image, &value, sizeof image);
  } else {
    asm("fstpt %0" : "=m"(image) : "t"(value) : "st");
  }
  const int biased = image.sign_and_exponent & 0x7FFF;
  // The format's denormals share the smallest normal's scale.
  const int exponent = (biased == 0 ? 1 : biased) - detail::x87_bias;
  return {(image.sign_and_exponent & 0x8000) != 0, exponent, image.significand};
}

// Exact for a value the format holds; a significand without its top bit set
// is normalised first.
inline long double long_double_from_parts(ExtendedParts parts) {
  std::uint64_t significand = parts.significand;
  std::uint64_t sign_and_exponent = parts.negative ? 0x8000 : 0;
  // Normal already, as every result of the elementary functions is.
  if (significand >> 63) [[likely]] {
    sign_and_exponent |= static_cast<std::uint16_t>(parts.exponent + detail::x87_bias);
  } else if (parts.significand != 0) {
    const int shift = std::countl_zero(parts.significand);
    significand = parts.significand << shift;
    sign_and_exponent |= static_cast<std::uint16_t>(parts.exponent - shift + detail::x87_bias);
  }
  // Written as one 16-byte store: the unit's 10-byte load is then forwarded
  // from it, where after narrower stores it waits for them to reach the
  // cache, a stall as long as the rest of a conversion.
  typedef std::uint64_t Image __attribute__((vector_size(16)));
  return bit_copy<long double>(Image{significand, sign_and_exponent});
}

inline long double magnitude(long double x) {
  return std::fabs(x);
}

// x times 2^n, exact while the result stays in the format's range.
inline long double scaled(long double x, int n) {
  return std::ldexp(x, n);
}

inline long double integer_toward_zero(long double x) {
  return std::trunc(x);
}

// Ties to even: the rounding mode, which this program never changes. rint,
// not nearbyint: the two differ only in raising the inexact flag, which
// nothing here reads, and nearbyint saves and restores the whole
// floating-point environment, about 120 ns a call against 4, several times
// in every frame's drawing.
inline long double nearest_integer(long double x) {
  return std::rint(x);
}

// whole: a whole number of magnitude below 2^63. llrint, not a cast: a cast
// truncates, and switching the x87 unit to truncation and back costs more
// than a point's whole mapping.
inline std::int64_t to_int64(long double whole) {
  return std::llrint(whole);
}

}  // namespace vp
