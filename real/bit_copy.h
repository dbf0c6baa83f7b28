#pragma once

#include <type_traits>

namespace vp {

// The bits of one value read as another type of the same size: what
// std::bit_cast does, which the page's library lacks. Its compiler has the
// builtin that every library's std::bit_cast is made of, so this one is
// constexpr too.
template <class To, class From>
requires(sizeof(To) == sizeof(From) && std::is_trivially_copyable_v<To> &&
         std::is_trivially_copyable_v<From>) constexpr To bit_copy(const From& value) noexcept {
  return __builtin_bit_cast(To, value);
}

}  // namespace vp
