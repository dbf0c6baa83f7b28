// The entry point: options, the choice of host, and the run.
#include <CLI/CLI.hpp>

#include <iostream>
#include <memory>
#include <string>

#include "app/phase_panel.h"
#include "app/program.h"
#include "display/display.h"
#include "host/headless_host.h"
#include "host/key_script.h"
#include "host/quit_signals.h"
#include "host/sdl_host.h"

namespace {

// Shared by an unreadable script, a host failure in a headless run and a rejected command line. It
// differs from the 1 of a failed run, so a launcher can tell the two apart.
constexpr int exit_host_cannot_start = 2;

constexpr const char* keys_help = R"(Keys during the animation:
  a / b     raise / lower the drive amplitude A (by 1 %)
  h / k     double / halve the simulated time per frame
  c         clear the picture
  e         end (three closing screens follow, any key passes each)
  Ctrl+Break (or Ctrl+Scroll Lock)   stop at once
  Pause     freeze the animation; any key resumes it
Window keys: Alt+Enter full screen on/off, Print Screen saves a PNG.)";

// These defaults stand for options not given. The check on --scale accepts only 1 to 16, so a
// scale of 0 can only mean that none was asked for.
struct Options {
  int fps = 60;
  int scale = 0;
  bool fullscreen = false;
  std::string headless_script;
};

// Builds the display over a host, lets SIGINT and SIGTERM end the run
// cleanly, and runs the program.
template <typename Host>
int run_on(Host& host) {
  // Declared first, so destroyed last: the display and the signal handling are both built over it.
  vp::Requests requests;
  auto display = std::make_unique<vp::Display>(host, requests);
  // The host exists before the display does, so it can only be given the keyboard and picture
  // here, ahead of the run.
  host.attach(display->keyboard, display->frame_buffer);
  vp::QuitSignals quit_signals(requests);
  return vp::run_program(*display, host);
}

int run_headless(const Options& options) {
  vp::KeyScript script;
  try {
    // Loaded before any host is built, so a bad script ends the run with only a message on
    // standard error.
    script = vp::load_key_script(options.headless_script);
  } catch (const vp::ScriptError& error) {
    std::cerr << "vibrated-pendulum: " << error.message << '\n';
    return exit_host_cannot_start;
  }
  vp::HeadlessHost host(std::move(script), std::cout);
  const auto phase_panel = std::make_unique<vp::PhasePanel>();
  host.attach_side_view(*phase_panel);
  try {
    return run_on(host);
  } catch (const vp::HostFailure& failure) {
    std::cerr << "vibrated-pendulum: " << failure.message << '\n';
    return exit_host_cannot_start;
  }
}

int run_in_window(const Options& options) {
  vp::SdlHost host(vp::WindowOptions{options.fps, options.scale, options.fullscreen});
  return run_on(host);
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App app{
      "Chaos and catastrophe for a vibrated pendulum: an animation of a damped pendulum "
      "whose pivot is shaken up and down.",
      "vibrated-pendulum"};
  app.footer(keys_help);
  app.set_version_flag("--version", std::string("vibrated-pendulum ") + VP_VERSION);
  Options options;
  app.add_option("--fps", options.fps, "Frames per second in the window; 0 runs unpaced")
      ->check(CLI::Range(0, 1000))
      ->capture_default_str();
  // No default is captured for the help text, since 0 lies outside the accepted range; the
  // description explains it in words instead.
  app.add_option("--scale", options.scale,
                 "Window size as a multiple of 640 x 480 (default: the largest that fits)")
      ->check(CLI::Range(1, 16));
  app.add_flag("--fullscreen", options.fullscreen, "Start in full screen");
  const CLI::Option* headless =
      app.add_option(
             "--headless", options.headless_script,
             "Run with no window, the keys read from SCRIPT (a file, or - for standard input)")
          ->type_name("SCRIPT");
  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& error) {
    // Help and version requests also arrive here as exceptions. CLI11 prints the text and returns
    // 0 for them, while every real error is folded into one status: --fps 2000 fails its range
    // check and gives 2.
    const int code = app.exit(error);
    return code == 0 ? 0 : exit_host_cannot_start;
  }
  // Tests whether the option was given, not what its text holds.
  return headless->count() > 0 ? run_headless(options) : run_in_window(options);
}
