// A minute of the animation (3,600 frames) recorded as a GIF, beside the same
// minute unrecorded: the difference is what the recording costs a frame, and
// the file's size is reported. The default motion, and the wild one at A =
// 0.55 reached after 80 presses of a.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>

#include "host/files/atomic_file.h"
#include "host/headless/headless_host.h"
#include "host/script/key_script.h"
#include "program/session.h"
#include "testing/still_view.h"

namespace {

constexpr int frames_per_minute = 3600;

vp::KeyScript presses_of_a(int presses) {
  std::string text = "key x y\nwait 2\n";
  for (int i = 0; i < presses; ++i) text += "key a\nwait 1\n";
  std::istringstream script(text + "wait 1000000000\n");
  return vp::parse_key_script(script, "bench", vp::why_target_is_unwritable);
}

struct Run {
  explicit Run(int presses)
      : host(presses_of_a(presses), transcript, requests, view, recorders),
        session(host),
        program(session.start_up()) {}
  void frames(int count) {
    for (int i = 0; i < count; ++i) program.run_frame();
  }
  std::ostringstream transcript;
  vp::Requests requests;
  vp::testing::StillView view;
  vp::Recorders recorders{std::cerr, {}, vp::SavedFileNotice::none};
  vp::HeadlessHost host;
  vp::Session session;
  vp::Program& program;
};

void a_minute(benchmark::State& state, int presses, bool recorded) {
  const std::string path =
      (std::filesystem::temp_directory_path() / ("vp-bench-" + std::to_string(getpid()) + ".gif"))
          .string();
  std::uintmax_t bytes = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto run = std::make_unique<Run>(presses);
    // The presses of a are taken before the minute starts.
    run->frames(presses + 1);
    if (recorded) run->recorders.start_recording(path);
    state.ResumeTiming();
    run->frames(frames_per_minute);
    state.PauseTiming();
    if (recorded) {
      run->recorders.stop_recording();
      bytes = std::filesystem::file_size(path);
    }
    run.reset();
    state.ResumeTiming();
  }
  std::filesystem::remove(path);
  state.counters["frame"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * frames_per_minute,
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  if (recorded) state.counters["gif_bytes"] = static_cast<double>(bytes);
}

BENCHMARK_CAPTURE(a_minute, default_motion, 0, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(a_minute, default_motion_recorded, 0, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(a_minute, A_055, 80, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(a_minute, A_055_recorded, 80, true)->Unit(benchmark::kMillisecond);

}  // namespace
