#pragma once

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>

#include "real/uint128.h"

namespace vp {

// A number in [0, 1) as N 64-bit words below the binary point: value =
// word[N-1] 2^-64 + ... + word[0] 2^-64N. Everything the elementary
// functions compute is carried in this form, so their results depend only on
// integer operations and are the same on every machine. One unit is u =
// 2^-64N; every operation below is exact except multiply, which truncates
// (its result lies in (exact - u, exact]).
template <std::size_t N>
struct Fraction {
  static constexpr int bits = 64 * static_cast<int>(N);
  std::array<std::uint64_t, N> word{};  // least significant first

  constexpr std::uint64_t top() const { return word[N - 1]; }
  constexpr bool is_zero() const {
    for (std::uint64_t w : word)
      if (w != 0) return false;
    return true;
  }
  friend constexpr bool operator==(const Fraction&, const Fraction&) = default;
};

namespace detail {

// The fast path's width fits one Uint128, whose operations the
// compiler does best; the loops below serve the other widths.
constexpr Uint128 wide(const Fraction<2>& f) {
  return (Uint128{f.word[1]} << 64) | f.word[0];
}
constexpr Fraction<2> from_wide(Uint128 w) {
  return {{static_cast<std::uint64_t>(w), static_cast<std::uint64_t>(w >> 64)}};
}
constexpr Uint128 word_pair(std::uint64_t high, std::uint64_t low) {
  return (Uint128{high} << 64) | low;
}
// floor(a b 2^-64): the top word of a word product.
constexpr std::uint64_t high_product(std::uint64_t a, std::uint64_t b) {
  return static_cast<std::uint64_t>(wide_product(a, b) >> 64);
}

}  // namespace detail

// The fraction whose top words are given, most significant first, as the
// generated tables list them.
template <std::size_t N, std::size_t M>
constexpr Fraction<N> fraction_from_top_words(const std::array<std::uint64_t, M>& most_first) {
  static_assert(N <= M);
  Fraction<N> f;
  for (std::size_t i = 0; i < N; ++i) f.word[N - 1 - i] = most_first[i];
  return f;
}

template <std::size_t N>
constexpr Fraction<N> operator+(const Fraction<N>& a, const Fraction<N>& b) {
  if constexpr (N == 2) return detail::from_wide(detail::wide(a) + detail::wide(b));
  Fraction<N> sum;
  std::uint64_t carry = 0;
  // Unrolled, so that the words stay in registers.
#pragma GCC unroll 8
  for (std::size_t i = 0; i < N; ++i) {
    const Uint128 s = Uint128{a.word[i]} + b.word[i] + carry;
    sum.word[i] = static_cast<std::uint64_t>(s);
    carry = static_cast<std::uint64_t>(s >> 64);
  }
  return sum;
}

// Modulo 1: 0 - f is 1 - f for any non-zero f.
template <std::size_t N>
constexpr Fraction<N> operator-(const Fraction<N>& a, const Fraction<N>& b) {
  if constexpr (N == 2) return detail::from_wide(detail::wide(a) - detail::wide(b));
  Fraction<N> difference;
  std::uint64_t borrow = 0;
  // Unrolled, so that the words stay in registers.
#pragma GCC unroll 8
  for (std::size_t i = 0; i < N; ++i) {
    const Uint128 d = Uint128{a.word[i]} - b.word[i] - borrow;
    difference.word[i] = static_cast<std::uint64_t>(d);
    borrow = static_cast<std::uint64_t>(d >> 64) & 1;
  }
  return difference;
}

template <std::size_t N>
constexpr bool operator<(const Fraction<N>& a, const Fraction<N>& b) {
  for (std::size_t i = N; i-- > 0;) {
    if (a.word[i] != b.word[i]) return a.word[i] < b.word[i];
  }
  return false;
}

// The top N words of the 2N-word product: floor(a b / u).
template <std::size_t N>
constexpr Fraction<N> operator*(const Fraction<N>& a, const Fraction<N>& b) {
  if constexpr (N == 2) {
    // The fast path's width, in the four partial products the loop below
    // would form, without its carry chain through the low half.
    const Uint128 low = wide_product(a.word[0], b.word[0]);
    const Uint128 cross_1 = wide_product(a.word[1], b.word[0]);
    const Uint128 cross_2 = wide_product(a.word[0], b.word[1]);
    const Uint128 middle =
        (low >> 64) + static_cast<std::uint64_t>(cross_1) + static_cast<std::uint64_t>(cross_2);
    const Uint128 high =
        wide_product(a.word[1], b.word[1]) + (cross_1 >> 64) + (cross_2 >> 64) + (middle >> 64);
    return detail::from_wide(high);
  }
  std::array<std::uint64_t, 2 * N> product{};
  for (std::size_t i = 0; i < N; ++i) {
    std::uint64_t carry = 0;
    for (std::size_t j = 0; j < N; ++j) {
      const Uint128 p = wide_product(a.word[i], b.word[j]) + product[i + j] + carry;
      product[i + j] = static_cast<std::uint64_t>(p);
      carry = static_cast<std::uint64_t>(p >> 64);
    }
    product[i + N] = carry;
  }
  Fraction<N> high;
  for (std::size_t i = 0; i < N; ++i) high.word[i] = product[i + N];
  return high;
}

namespace detail {

// The 64 bits that start `rest` bits (0 to 64) below the top of the word
// pair (high, low): one double-word shift, with no case for rest 0.
constexpr std::uint64_t funnel(std::uint64_t high, std::uint64_t low, int rest) {
  return static_cast<std::uint64_t>(((Uint128{high} << 64) | low) >> (64 - rest));
}

}  // namespace detail

// f 2^-count, truncated (zero once count reaches the width). Whole words
// move one at a time, so that every index is fixed and the words can stay
// in registers.
template <std::size_t N>
constexpr Fraction<N> shifted_right(Fraction<N> f, int count) {
  if constexpr (N == 2) {
    return count < 128 ? detail::from_wide(detail::wide(f) >> count) : Fraction<2>{};
  }
  for (; count >= 64; count -= 64) {
    for (std::size_t i = 0; i + 1 < N; ++i) f.word[i] = f.word[i + 1];
    f.word[N - 1] = 0;
  }
  for (std::size_t i = 0; i + 1 < N; ++i) {
    f.word[i] = detail::funnel(f.word[i + 1], f.word[i], 64 - count);
  }
  f.word[N - 1] = detail::funnel(0, f.word[N - 1], 64 - count);
  return f;
}

// f 2^count modulo 1; count below the width.
template <std::size_t N>
constexpr Fraction<N> shifted_left(Fraction<N> f, int count) {
  if constexpr (N == 2) return detail::from_wide(detail::wide(f) << count);
  for (; count >= 64; count -= 64) {
    for (std::size_t i = N; i-- > 1;) f.word[i] = f.word[i - 1];
    f.word[0] = 0;
  }
  for (std::size_t i = N; i-- > 1;) f.word[i] = detail::funnel(f.word[i], f.word[i - 1], count);
  f.word[0] = detail::funnel(f.word[0], 0, count);
  return f;
}

// How many leading bits are zero (the width for zero).
template <std::size_t N>
constexpr int leading_zeros(const Fraction<N>& f) {
  for (std::size_t i = N; i-- > 0;) {
    if (f.word[i] != 0) {
      return 64 * static_cast<int>(N - 1 - i) + std::countl_zero(f.word[i]);
    }
  }
  return Fraction<N>::bits;
}

// The same number to fewer words, truncated.
template <std::size_t M, std::size_t N>
constexpr Fraction<M> truncated(const Fraction<N>& f) {
  static_assert(M <= N);
  Fraction<M> t;
  for (std::size_t i = 0; i < M; ++i) t.word[i] = f.word[N - M + i];
  return t;
}

// The same number with zero words appended below.
template <std::size_t M, std::size_t N>
constexpr Fraction<M> widened(const Fraction<N>& f) {
  static_assert(M >= N);
  Fraction<M> w;
  for (std::size_t i = 0; i < N; ++i) w.word[M - N + i] = f.word[i];
  return w;
}

}  // namespace vp
