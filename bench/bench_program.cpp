// Whole frames of the real program on the headless host, unpaced: drawing,
// four Runge-Kutta steps, the key poll and the readout, with every check point.
#include <benchmark/benchmark.h>

#include <iostream>
#include <sstream>

#include "host/files/atomic_file.h"
#include "host/headless/headless_host.h"
#include "host/script/key_script.h"
#include "program/session.h"
#include "testing/still_view.h"

namespace {

vp::KeyScript endless_script() {
  std::istringstream script("key x y\nwait 1000000000\n");
  return vp::parse_key_script(script, "bench", vp::why_target_is_unwritable);
}

void whole_frames(benchmark::State& state) {
  std::ostringstream transcript;
  vp::Requests requests;
  vp::testing::StillView view;
  vp::Recorders recorders(std::cerr, {}, vp::SavedFileNotice::none);
  vp::HeadlessHost host(endless_script(), transcript, requests, view, recorders);
  vp::Session session(host);
  vp::Program& program = session.start_up();
  for (auto _ : state) {
    benchmark::DoNotOptimize(program.run_frame());
  }
  state.counters["frames/s"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(whole_frames);

}  // namespace
