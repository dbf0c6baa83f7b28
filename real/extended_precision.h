#pragma once

#include <cstdint>

#include "real/extended.h"

namespace vp {

// The x87 unit rounds each result to the precision its control word names,
// and each thread has its own. Linux starts every thread at 64 bits; Windows
// documents that a 64-bit program may start at 53, which would round every
// Extended operation as a double does and change the pictures. So each
// thread that computes calls this before its first operation. Nothing to do
// where the software type carries the reals.
#ifdef VP_SOFT_EXTENDED_IN_USE
inline void use_extended_precision() {}
#else
inline constexpr std::uint16_t x87_precision_field = 0x0300;
inline constexpr std::uint16_t x87_precision_64_bits = 0x0300;

inline std::uint16_t x87_control_word() {
  std::uint16_t control;
  asm volatile("fnstcw %0" : "=m"(control));
  return control;
}

inline void set_x87_control_word(std::uint16_t control) {
  asm volatile("fldcw %0" : : "m"(control));
}

inline void use_extended_precision() {
  const std::uint16_t control = x87_control_word();
  set_x87_control_word(
      static_cast<std::uint16_t>((control & ~x87_precision_field) | x87_precision_64_bits));
}
#endif

}  // namespace vp
