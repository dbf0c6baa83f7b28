// The entry point: options, the choice of host, and the run.
#include <CLI/CLI.hpp>

#include <charconv>
#include <exception>
#include <iostream>
#include <memory>
#include <string>

#include "host/core/message_text.h"
#include "host/headless/headless_host.h"
#include "host/process/quit_signals.h"
#include "host/script/key_script.h"
#include "host/window/sdl_host.h"
#include "main/sweep_command.h"
#include "program/session.h"
#include "views/phase_panel.h"

namespace {

// The host failed: a bad option or script, or a file or stream it could not write.
constexpr int exit_host_failed = 2;

constexpr const char* keys_help = R"(Keys during the animation:
  a / b     raise / lower the drive amplitude A (by 1 %)
  h / k     double / halve the simulated time per frame
  c         clear the picture
  e         end (three closing screens follow, any key passes each)
  Ctrl+Break (or Ctrl+Scroll Lock)   stop at once
  Pause     freeze the animation; any key resumes it
Window keys: Alt+Enter full screen on/off, Alt+P the phase portrait beside
  the picture on/off, Print Screen saves a PNG,
  Ctrl+Print Screen starts / stops a GIF recording.)";

struct Options {
  int fps = 60;
  int scale = 0;
  bool fullscreen = false;
  bool phase = false;
  std::string headless_script;
  int record_every = 1;
  vp::RecordOptions record;
};

void report(const std::string& message) {
  std::cerr << "vibrated-pendulum: " << message << '\n';
}

// A whole number of the range, said as such when the value is no number at
// all (a range alone would call "abc" out of range).
CLI::Validator whole_number_from(int lowest, int highest) {
  const std::string range = std::to_string(lowest) + " to " + std::to_string(highest);
  return CLI::Validator(
      [lowest, highest, range](const std::string& text) -> std::string {
        int value = 0;
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
        const bool whole =
            !text.empty() && error == std::errc{} && end == text.data() + text.size();
        if (whole && value >= lowest && value <= highest) return {};
        return "a whole number from " + range + " is expected, not \"" + vp::shown(text) + "\"";
      },
      "INT in [" + std::to_string(lowest) + " - " + std::to_string(highest) + "]");
}

vp::RecordingPace recording_pace(const Options& options) {
  return {options.fps, options.record_every};
}

// What the command line asks to record starts before the program does; a
// file that cannot even be created stops the run before it begins.
bool start_recorders(vp::Recorders& recorders, const Options& options) {
  try {
    recorders.start(options.record);
    return true;
  } catch (const vp::FileWriteError& failure) {
    report(failure.message);
    return false;
  }
}

// A transcript whose reader has gone cannot be written, but the run goes on
// to its end (files it is writing included); the loss is reported once, and
// the run does not count as a good one.
int with_transcript_checked(int exit_status) {
  if (std::cout.flush()) return exit_status;
  report("the transcript could not be written to standard output");
  return exit_status != 0 ? exit_status : exit_host_failed;
}

int run_headless(const Options& options, vp::Requests& requests) {
  vp::KeyScript script;
  try {
    script = vp::load_key_script(options.headless_script);
  } catch (const vp::ScriptError& error) {
    report(error.message);
    return exit_host_failed;
  }
  int exit_status = exit_host_failed;
  const auto phase_panel = std::make_unique<vp::PhasePanel>();
  try {
    vp::HeadlessHost host(std::move(script), std::cout, requests, recording_pace(options));
    host.attach_side_view(*phase_panel);
    if (!start_recorders(host.recorders(), options)) return exit_host_failed;
    exit_status = vp::Session(host).run();
  } catch (const vp::HostFailure& failure) {
    report(failure.message);
  }
  return with_transcript_checked(exit_status);
}

int run_in_window(const Options& options, vp::Requests& requests) {
  vp::SdlHost host(vp::WindowOptions{options.fps, options.scale, options.fullscreen, options.phase},
                   requests, recording_pace(options));
  const auto phase_panel = std::make_unique<vp::PhasePanel>();
  host.attach_side_view(*phase_panel);
  if (!start_recorders(host.recorders(), options)) return exit_host_failed;
  return vp::Session(host).run();
}

// The bifurcation diagram: no window, no program run, just the motion.
CLI::Option* add_sweep_options(CLI::App& app, vp::SweepCommand& sweep) {
  CLI::Option* range =
      app.add_option_function<std::string>(
             "--sweep",
             [&sweep](const std::string& text) {
               const std::string problem = vp::parse_sweep_range(text, sweep.settings);
               if (!problem.empty()) throw CLI::ValidationError(problem);
             },
             "Write a bifurcation diagram of N values of A from FROM to TO (needs --out)")
          ->type_name("FROM:TO:N");
  app.add_option("--out", sweep.out, "The diagram's PNG file")->type_name("FILE.png")->needs(range);
  range->needs(app.get_option("--out"));
  app.add_option("--settle", sweep.settings.settle_periods,
                 "Drive periods each A runs before its points are plotted")
      ->type_name("P")
      ->check(CLI::Range(0, 1000000))
      ->capture_default_str()
      ->needs(range);
  app.add_option("--periods", sweep.settings.plotted_periods, "Drive periods plotted for each A")
      ->type_name("P")
      ->check(CLI::Range(1, 1000000))
      ->capture_default_str()
      ->needs(range);
  app.add_flag("--continue", sweep.settings.continued,
               "Each A starts where the one before ended, swept up and then down, to show "
               "hysteresis")
      ->needs(range);
  app.add_option("--threads", sweep.threads, "Threads for the sweep (default: every core)")
      ->type_name("T")
      ->check(CLI::Range(1, 1024))
      ->needs(range);
  return range;
}

int run(int argc, char** argv, vp::Requests& requests) {
  CLI::App app{
      "Chaos and catastrophe for a vibrated pendulum: an animation of a damped pendulum "
      "whose pivot is shaken up and down.",
      "vibrated-pendulum"};
  app.footer(keys_help);
  app.set_version_flag("--version", std::string("vibrated-pendulum ") + VP_VERSION);
  Options options;
  app.add_option("--fps", options.fps, "Frames per second in the window; 0 runs unpaced")
      ->check(whole_number_from(0, 1000))
      ->capture_default_str();
  app.add_option("--scale", options.scale,
                 "Window size as a multiple of 640 x 480 (default: the largest that fits)")
      ->check(whole_number_from(1, 16));
  app.add_flag("--fullscreen", options.fullscreen, "Start in full screen");
  app.add_flag("--phase", options.phase,
               "Show the phase portrait and section beside the picture (Alt+P in the window)");
  app.add_option("--record", options.record.gif_path,
                 "Record the run as an animated GIF (the window's Ctrl+Print Screen also does)")
      ->type_name("FILE.gif");
  app.add_option("--record-every", options.record_every,
                 "Keep one frame in N in the recording, a time-lapse at true speed")
      ->type_name("N")
      ->check(whole_number_from(1, 1000))
      ->capture_default_str();
  app.add_option("--trace", options.record.trace_path,
                 "Write each frame's tau, theta, omega, A and time_step to a CSV file")
      ->type_name("FILE.csv");
  const CLI::Option* headless =
      app.add_option(
             "--headless", options.headless_script,
             "Run with no window, the keys read from SCRIPT (a file, or - for standard input)")
          ->type_name("SCRIPT");
  vp::SweepCommand sweep;
  CLI::Option* sweep_option = add_sweep_options(app, sweep);
  sweep_option->excludes("--headless");
  // A sweep shows no animation to record or trace.
  sweep_option->excludes("--record")->excludes("--record-every")->excludes("--trace");
  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& error) {
    const int code = app.exit(error);
    return code == 0 ? 0 : exit_host_failed;
  }
  if (sweep_option->count() > 0) return vp::run_sweep_command(sweep, requests);
  return headless->count() > 0 ? run_headless(options, requests) : run_in_window(options, requests);
}

}  // namespace

// The signals are taken before anything else, so that one arriving while the
// script is read or the window opens still ends the run cleanly. Whatever
// stops a host from starting ends here, with its message.
int main(int argc, char** argv) {
  vp::Requests requests;
  try {
    vp::ignore_broken_pipes();
    vp::QuitSignals quit_signals(requests);
    return run(argc, argv, requests);
  } catch (const std::exception& failure) {
    report(std::string("cannot start: ") + failure.what());
    return exit_host_failed;
  }
}
