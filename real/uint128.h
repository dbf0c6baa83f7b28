#pragma once

namespace vp {

// Twice a machine word: exact 64 x 64-bit products and 128-bit dividends.
// Not ISO C++, but GCC and Clang have it on every platform we build for.
__extension__ typedef unsigned __int128 Uint128;

}  // namespace vp
