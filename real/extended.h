#pragma once

#include <cfloat>

// Every computation within one assignment is carried in Extended: a 64-bit
// significand, rounded to nearest, ties to even, after each operation. The
// results are fixed to the bit, so a wider or narrower type would change
// them: where the compiler's long double is not that format (or the build
// asks for it, to compare the two), the software type stands in, with the
// same results.
#if defined(VP_SOFT_EXTENDED) || LDBL_MANT_DIG != 64
#include "real/soft_extended.h"
#define VP_SOFT_EXTENDED_IN_USE 1
namespace vp {
using Extended = SoftExtended;
inline Extended from_parts(ExtendedParts parts) {
  return SoftExtended::from_parts(parts);
}
}  // namespace vp
#else
#include "real/native_extended.h"
namespace vp {
using Extended = long double;
inline Extended from_parts(ExtendedParts parts) {
  return long_double_from_parts(parts);
}
}  // namespace vp
#endif
