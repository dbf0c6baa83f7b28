#pragma once

#include "real/native_extended.h"

namespace vp {

// Every computation within one assignment is carried in this type: a 64-bit
// significand, rounded to nearest, ties to even, after each operation. The
// results are fixed to the bit, so a wider or narrower type would change them.
using Extended = long double;

}  // namespace vp
