// Every single-precision bit pattern through format_number, each compared with
// the printf-based reference. It takes minutes on all cores, so CTest does not
// run it; build it in an optimised build without the sanitizers:
//
//   cmake -S . -B build/exhaustive -G Ninja -DCMAKE_BUILD_TYPE=Release
//         -DCMAKE_CXX_FLAGS_RELEASE="-O2 -DNDEBUG"    (one line)
//   cmake --build build/exhaustive --target number_format_all
//   build/exhaustive/tests/number_format_all
//
// Exit status 0 when every text agrees, 1 when one does not, 2 on bad usage.

#include <algorithm>
#include <atomic>
#include <bit>
#include <cstdint>
#include <cstdio>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "display/number_format.h"
#include "tests/display/reference_number_text.h"

namespace {

constexpr std::uint64_t pattern_count = std::uint64_t{1} << 32;
constexpr std::uint64_t slice = std::uint64_t{1} << 20;
constexpr int shown_disagreements = 20;

struct Tally {
  std::atomic<std::uint64_t> next_slice{0};
  std::atomic<std::uint64_t> disagreements{0};
  std::atomic<std::uint64_t> slices_done{0};
  std::mutex output;
};

void report(Tally& tally, std::uint32_t bits) {
  const float value = std::bit_cast<float>(bits);
  if (tally.disagreements.fetch_add(1) >= shown_disagreements) return;
  const std::lock_guard lock(tally.output);
  std::printf("bits 0x%08X: format_number \"%.*s\", reference \"%s\"\n", bits,
              static_cast<int>(vp::format_number(value).text().size()),
              vp::format_number(value).text().data(), vp::reference::number_text(value).c_str());
}

void check_slices(Tally& tally) {
  for (;;) {
    const std::uint64_t first = tally.next_slice.fetch_add(slice);
    if (first >= pattern_count) return;
    for (std::uint64_t pattern = first; pattern < first + slice; ++pattern) {
      const auto bits = static_cast<std::uint32_t>(pattern);
      const float value = std::bit_cast<float>(bits);
      if (vp::format_number(value).text() != vp::reference::number_text(value)) report(tally, bits);
    }
    const std::uint64_t done = tally.slices_done.fetch_add(1) + 1;
    if (done % 256 == 0) {
      const std::lock_guard lock(tally.output);
      std::printf("%3llu%% checked\n",
                  static_cast<unsigned long long>(done * 100 * slice / pattern_count));
      std::fflush(stdout);
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 1) {
    std::fprintf(stderr,
                 "usage: %s\n"
                 "Checks the readout text of all 2^32 single-precision values against a\n"
                 "printf-based reference, on every core.\n",
                 argv[0]);
    return std::string(argv[1]) == "--help" ? 0 : 2;
  }
  Tally tally;
  {
    std::vector<std::jthread> workers;
    const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
    for (unsigned i = 0; i < cores; ++i) workers.emplace_back([&tally] { check_slices(tally); });
  }
  const std::uint64_t disagreements = tally.disagreements.load();
  std::printf("%llu of %llu values disagree\n", static_cast<unsigned long long>(disagreements),
              static_cast<unsigned long long>(pattern_count));
  return disagreements == 0 ? 0 : 1;
}
