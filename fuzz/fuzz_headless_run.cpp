// Any bytes as the key script of a whole headless run: every script that is
// read runs to an end with an exit status, whatever it types and when.
#include <cstddef>
#include <cstdint>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>
#include <type_traits>
#include <variant>

#include "host/files/atomic_file.h"
#include "host/headless/headless_host.h"
#include "host/script/key_script.h"
#include "motion/motion_parameters.h"
#include "program/session.h"
#include "testing/scratch_folder.h"
#include "views/phase_panel.h"

namespace {

// Long enough to reach the animation, the closing screens and the prompt;
// short enough for thousands of runs a minute.
constexpr std::int64_t longest_run_ticks = 400;

// Every file a script names is written into a folder of our own, whatever
// the script says; the folder goes when the fuzzer ends.
const vp::ScratchFolder& scratch_folder() {
  static const vp::ScratchFolder folder("vp-fuzz");
  return folder;
}

void keep_outputs_in_scratch_folder(vp::KeyScript& script) {
  const std::string output = scratch_folder().file("output");
  for (vp::TimedAction& timed : script.actions) {
    std::visit(
        [&output](auto& action) {
          if constexpr (requires { action.path; }) action.path = output;
        },
        timed.action);
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** /*argv*/) {
  scratch_folder();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
  vp::KeyScript script;
  try {
    script = vp::parse_key_script(in, "fuzz.txt", vp::why_target_is_unwritable);
  } catch (const vp::ScriptError&) {
    return 0;
  }
  if (script.last_tick > longest_run_ticks) return 0;
  keep_outputs_in_scratch_folder(script);

  std::ostringstream transcript;
  vp::Requests requests;
  const auto phase_panel = std::make_unique<vp::PhasePanel>(vp::start_motion_parameters);
  try {
    vp::Recorders recorders(std::cerr, {}, vp::SavedFileNotice::none);
    vp::HeadlessHost host(std::move(script), transcript, requests, *phase_panel, recorders);
    const int exit_status = vp::Session(host).run();
    if (exit_status != 0 && exit_status != 1) __builtin_trap();
  } catch (const vp::HostFailure&) {
    // A file the script named could not be written after all: a clean end.
  }
  return 0;
}
