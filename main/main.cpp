// The entry point: the choice of host, and the run.
#include <exception>
#include <iostream>
#include <memory>
#include <new>
#include <string>
#include <utility>

#include "base/exit_status.h"
#include "host/core/user_message.h"
#include "host/files/atomic_file.h"
#include "host/headless/headless_host.h"
#include "host/process/quit_signals.h"
#include "host/process/terminal.h"
#include "host/script/key_script.h"
#include "host/window/sdl_host.h"
#include "main/options.h"
#include "main/output_files.h"
#include "main/sweep_command.h"
#include "motion/motion_parameters.h"
#include "program/session.h"
#include "real/extended_precision.h"
#include "views/phase_panel.h"

namespace {

vp::RecordingPace recording_pace(const vp::Options& options) {
  return {options.fps, options.record_every, options.record_speed};
}

// What the command line asks to record starts before the program does; a
// file that cannot even be created stops the run before it begins.
bool start_recorders(vp::Recorders& recorders, const vp::Options& options) {
  try {
    recorders.start(options.record);
    return true;
  } catch (const vp::FileWriteError& failure) {
    vp::tell(failure.message);
    return false;
  }
}

// Refused before anything is written: one file named by two outputs, or
// the script named as an output.
bool outputs_apart(const vp::Options& options, const vp::KeyScript* script) {
  const std::string clash = vp::clashing_outputs(options.record, script, options.headless_script);
  if (clash.empty()) return true;
  vp::tell(clash);
  return false;
}

// A transcript whose reader has gone cannot be written, but the run goes on
// to its end (files it is writing included); the loss is reported once.
bool transcript_written() {
  if (std::cout.flush()) return true;
  vp::tell("the transcript could not be written to standard output");
  return false;
}

int run_headless(const vp::Options& options, vp::Requests& requests) {
  vp::KeyScript script;
  try {
    script = vp::load_key_script(options.headless_script, vp::why_target_is_unwritable);
  } catch (const vp::ScriptError& error) {
    vp::tell(error.message);
    return vp::exit_host_failed;
  }
  if (!outputs_apart(options, &script)) return vp::exit_host_failed;
  // A host that fails to start or fails mid-run leaves this status: the run
  // did not do what the script asked.
  int exit_status = vp::exit_host_failed;
  const auto phase_panel =
      std::make_unique<vp::PhasePanel>(vp::motion_parameters_of(options.start));
  vp::Recorders recorders(std::cerr, recording_pace(options), vp::SavedFileNotice::none,
                          options.export_size);
  if (!start_recorders(recorders, options)) return vp::exit_host_failed;
  try {
    vp::HeadlessHost host(std::move(script), std::cout, requests, *phase_panel, recorders);
    exit_status = vp::Session(host, options.start).run();
  } catch (const vp::HostFailure& failure) {
    vp::tell(failure.message);
  }
  recorders.finish();
  const bool output_failed = recorders.failed();
  return vp::with_output_failure(exit_status, !transcript_written() || output_failed);
}

int run_in_window(const vp::Options& options, vp::Requests& requests) {
  if (!outputs_apart(options, nullptr)) return vp::exit_host_failed;
  const auto phase_panel =
      std::make_unique<vp::PhasePanel>(vp::motion_parameters_of(options.start));
  vp::Recorders recorders(std::cerr, recording_pace(options), vp::SavedFileNotice::name_each,
                          options.export_size);
  if (!start_recorders(recorders, options)) return vp::exit_host_failed;
  vp::SdlHost host(vp::WindowOptions{options.fps, options.scale, options.fullscreen, options.phase,
                                     vp::experiment_note(options.start)},
                   requests, *phase_panel, recorders);
  const int exit_status = vp::Session(host, options.start).run();
  recorders.finish();
  return vp::with_output_failure(exit_status, host.output_failed());
}

int run(int argc, char** argv, vp::Requests& requests) {
  const vp::CommandLine command_line = vp::read_command_line(argc, argv, std::cout, std::cerr);
  if (!command_line.options) return command_line.exit_status;
  const vp::Options& options = *command_line.options;
  switch (options.mode) {
    case vp::Mode::sweep:
      return vp::run_sweep_command(options.sweep, requests);
    case vp::Mode::headless:
      return run_headless(options, requests);
    case vp::Mode::window:
      return run_in_window(options, requests);
  }
  return vp::exit_host_failed;
}

}  // namespace

// The signals are taken before anything else, so that one arriving while the
// script is read or the window opens still ends the run cleanly. Whatever
// stops a host from starting ends here, with its message.
int main(int argc, char** argv) {
  vp::use_extended_precision();
  vp::use_binary_standard_streams();
  vp::Requests requests;
  try {
    vp::ignore_write_signals();
    vp::QuitSignals quit_signals(requests);
    return run(argc, argv, requests);
  } catch (const std::bad_alloc&) {
    vp::tell("out of memory");
    return vp::exit_run_failed;
  } catch (const std::exception& failure) {
    vp::tell(std::string("cannot start: ") + failure.what());
    return vp::exit_host_failed;
  }
}
