// Our sine and cosine against MPFR's correctly rounded values on a billion
// arguments (by default; the count is the one argument), spread as in the
// reference tests: uniform in value up to pi/4, 1024 and 2^31, uniform in the
// exponent, and next to multiples of pi/2 up to 2^31. It takes about two
// hours of core time, so CTest does not run it; build it in an optimised
// build without the sanitizers:
//
//   cmake -S . -B build/exhaustive -G Ninja -DCMAKE_BUILD_TYPE=Release
//         -DCMAKE_CXX_FLAGS_RELEASE="-O2 -DNDEBUG"    (one line)
//   cmake --build build/exhaustive --target sine_cosine_against_mpfr
//   build/exhaustive/tests/sine_cosine_against_mpfr [count]
//
// Exit status 0 when every value agrees, 1 when one does not, 2 on bad usage.
#include <atomic>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "real/sine_cosine.h"
#include "tests/real/mpfr_reference.h"

namespace {

using vp::ExtendedParts;
using vp::testing::Mpfr;

constexpr std::uint64_t slice = std::uint64_t{1} << 16;
constexpr int shown_disagreements = 20;

struct Tally {
  std::uint64_t count = 0;
  std::atomic<std::uint64_t> next_slice{0};
  std::atomic<std::uint64_t> disagreements{0};
  std::atomic<std::uint64_t> fast_declined{0};
  std::atomic<std::uint64_t> fast_undecided{0};
  std::atomic<std::uint64_t> slices_done{0};
  std::mutex output;
};

// The nearest 64-bit number to k pi/2, moved by -1, 0 or 1 unit.
ExtendedParts near_multiple_of_half_pi(std::mt19937_64& random) {
  constexpr std::uint64_t largest_multiple = 1'367'130'551;  // below 2^31 / (pi/2)
  Mpfr half_pi(256), multiple(256), nearest(64);
  mpfr_const_pi(half_pi.get(), MPFR_RNDN);
  mpfr_div_2ui(half_pi.get(), half_pi.get(), 1, MPFR_RNDN);
  mpfr_mul_ui(multiple.get(), half_pi.get(), 1 + random() % largest_multiple, MPFR_RNDN);
  mpfr_set(nearest.get(), multiple.get(), MPFR_RNDN);
  ExtendedParts x = vp::testing::neighbour(vp::testing::parts_of_mpfr(nearest.get()),
                                           static_cast<std::int64_t>(random() % 3) - 1);
  x.negative = random() & 1;
  return x;
}

ExtendedParts argument(std::mt19937_64& random, std::uint64_t index) {
  switch (index % 5) {
    case 0: {
      ExtendedParts x = vp::testing::uniform_in_value(random, 0);
      if (x.exponent == -1 && x.significand > 0xc90fdaa22168c234) x.exponent = -2;  // to pi/4
      return x;
    }
    case 1:
      return vp::testing::uniform_in_value(random, 10);
    case 2:
      return vp::testing::uniform_in_value(random, 31);
    case 3:
      return vp::testing::uniform_in_exponent(random, -40, 30);
    default:
      return near_multiple_of_half_pi(random);
  }
}

void report(Tally& tally, const char* name, ExtendedParts x, ExtendedParts got,
            ExtendedParts want) {
  if (tally.disagreements.fetch_add(1) >= shown_disagreements) return;
  const std::lock_guard lock(tally.output);
  std::printf("%s of %s0x%016jx 2^%d: ours 0x%016jx 2^%d, MPFR 0x%016jx 2^%d\n", name,
              x.negative ? "-" : "", static_cast<std::uintmax_t>(x.significand), x.exponent - 63,
              static_cast<std::uintmax_t>(got.significand), got.exponent - 63,
              static_cast<std::uintmax_t>(want.significand), want.exponent - 63);
}

void check(Tally& tally, ExtendedParts x) {
  Mpfr argument_value(64), expected(64);
  vp::testing::set_mpfr(argument_value.get(), x);
  mpfr_sin(expected.get(), argument_value.get(), MPFR_RNDN);
  const ExtendedParts sine = vp::sine_parts(x);
  if (sine != vp::testing::parts_of_mpfr(expected.get())) {
    report(tally, "sine", x, sine, vp::testing::parts_of_mpfr(expected.get()));
  }
  mpfr_cos(expected.get(), argument_value.get(), MPFR_RNDN);
  const ExtendedParts cosine = vp::cosine_parts(x);
  if (cosine != vp::testing::parts_of_mpfr(expected.get())) {
    report(tally, "cosine", x, cosine, vp::testing::parts_of_mpfr(expected.get()));
  }
  if (x.significand != 0 && x.exponent > -33) {
    for (const auto& fast : {vp::detail::fast_sine(x), vp::detail::fast_cosine(x)}) {
      tally.fast_declined += !fast;
      tally.fast_undecided += fast && !vp::detail::is_decided(*fast);
    }
  }
}

void check_slices(Tally& tally) {
  for (;;) {
    const std::uint64_t first = tally.next_slice.fetch_add(slice);
    if (first >= tally.count) {
      mpfr_free_cache();  // this thread's constants
      return;
    }
    std::mt19937_64 random(first);
    const std::uint64_t last = std::min(first + slice, tally.count);
    for (std::uint64_t index = first; index < last; ++index) check(tally, argument(random, index));
    const std::uint64_t done = tally.slices_done.fetch_add(1) + 1;
    if (done % 256 == 0) {
      const std::lock_guard lock(tally.output);
      std::fprintf(stderr, "%.1f%% done\n",
                   100.0 * static_cast<double>(done * slice) / static_cast<double>(tally.count));
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  Tally tally;
  tally.count = 1'000'000'000;
  if (argc > 2 || (argc == 2 && (tally.count = std::strtoull(argv[1], nullptr, 10)) == 0)) {
    std::fprintf(stderr, "usage: %s [count of arguments, default 10^9]\n", argv[0]);
    return 2;
  }
  std::vector<std::thread> workers;
  const unsigned threads = std::max(1u, std::thread::hardware_concurrency());
  for (unsigned i = 0; i < threads; ++i) workers.emplace_back(check_slices, std::ref(tally));
  for (std::thread& worker : workers) worker.join();
  std::printf(
      "%ju arguments, %ju sine and cosine values: %ju disagree with MPFR; the fast path left "
      "%ju to the accurate one (reduced arguments below its least) and %ju undecided\n",
      static_cast<std::uintmax_t>(tally.count), static_cast<std::uintmax_t>(2 * tally.count),
      static_cast<std::uintmax_t>(tally.disagreements.load()),
      static_cast<std::uintmax_t>(tally.fast_declined.load()),
      static_cast<std::uintmax_t>(tally.fast_undecided.load()));
  return tally.disagreements == 0 ? 0 : 1;
}
