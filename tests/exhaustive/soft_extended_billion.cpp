// The software extended type against the x87 unit on a billion random
// operations of each kind (or as many as asked), on every core: the unit
// test's ten million, a hundred times over. It takes a while, so CTest does
// not run it; build it optimised, without the sanitizers:
//
//   cmake -S . -B build/exhaustive -G Ninja -DCMAKE_BUILD_TYPE=Release
//         -DCMAKE_CXX_FLAGS_RELEASE="-O2 -DNDEBUG"    (one line)
//   cmake --build build/exhaustive --target soft_extended_billion
//   build/exhaustive/tests/soft_extended_billion [OPERATIONS_OF_EACH_KIND]
//
// Exit status 0 when every result agrees, 1 when one does not, 2 on bad usage.

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "tests/real/soft_against_native.h"

namespace {

using vp::testing::Operation;

constexpr Operation every_kind[] = {
    Operation::add,       Operation::subtract,        Operation::multiply,
    Operation::divide,    Operation::compare,         Operation::from_double,
    Operation::to_double, Operation::nearest_integer, Operation::integer_toward_zero,
};
constexpr std::uint64_t slice = std::uint64_t{1} << 22;
constexpr int shown_disagreements = 20;

struct Tally {
  std::atomic<std::uint64_t> next_slice{0};
  std::atomic<std::uint64_t> disagreements{0};
  std::mutex output;
};

// Each slice has its own seed, so that the operands do not depend on how
// the slices fall to the threads.
void check_slices(Operation kind, std::uint64_t operations, Tally& tally) {
  for (;;) {
    const std::uint64_t first = tally.next_slice.fetch_add(slice);
    if (first >= operations) return;
    vp::testing::OperandSource source(first ^ (static_cast<std::uint64_t>(kind) << 56));
    const std::uint64_t end = std::min(first + slice, operations);
    for (std::uint64_t operation = first; operation < end; ++operation) {
      const vp::testing::Trial trial = vp::testing::try_once(kind, source);
      if (trial.agreed() || tally.disagreements.fetch_add(1) >= shown_disagreements) continue;
      const std::lock_guard lock(tally.output);
      std::printf("%s %s\n", vp::testing::name_of(kind), trial.description().c_str());
    }
  }
}

std::uint64_t disagreements_of(Operation kind, std::uint64_t operations) {
  Tally tally;
  {
    std::vector<std::jthread> workers;
    const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
    for (unsigned i = 0; i < cores; ++i) {
      workers.emplace_back([&] { check_slices(kind, operations, tally); });
    }
  }
  return tally.disagreements.load();
}

}  // namespace

int main(int argc, char** argv) {
  std::uint64_t operations = 1'000'000'000;
  if (argc > 2 || (argc == 2 && (operations = std::strtoull(argv[1], nullptr, 10)) == 0)) {
    std::fprintf(stderr,
                 "usage: %s [OPERATIONS_OF_EACH_KIND]\n"
                 "Compares the software extended type with the x87 unit on random operations\n"
                 "of each kind (a billion by default), on every core.\n",
                 argv[0]);
    return argc == 2 && std::string(argv[1]) == "--help" ? 0 : 2;
  }
  std::uint64_t total = 0;
  for (const Operation kind : every_kind) {
    const std::uint64_t disagreements = disagreements_of(kind, operations);
    std::printf("%-20s %llu operations, %llu disagreements\n", vp::testing::name_of(kind),
                static_cast<unsigned long long>(operations),
                static_cast<unsigned long long>(disagreements));
    std::fflush(stdout);
    total += disagreements;
  }
  return total == 0 ? 0 : 1;
}
