// The entry point in a web page: the page's address gives the options, the
// page's host runs the program, and the page hears how it ended.
#include <emscripten.h>

#include <cstddef>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "base/exit_status.h"
#include "host/core/latest_frames.h"
#include "host/core/message_text.h"
#include "host/script/key_script.h"
#include "host/web/page_bridge.h"
#include "host/web/web_host.h"
#include "main/start_options.h"
#include "motion/motion_parameters.h"
#include "program/session.h"
#include "views/phase_panel.h"

namespace {

// The browser's timers wake the page at most about 216 times a second.
constexpr int highest_fps = 200;

// The trajectory button saves the latest frames only: ten minutes at 60
// frames a second. Kept whole, an unpaced run would fill the page's memory
// in minutes.
constexpr std::size_t trajectory_frames = 36000;

// They outlive the run, so that the button still saves them when it has
// ended.
vp::LatestFrames& latest_frames() {
  static vp::LatestFrames frames(trajectory_frames);
  return frames;
}

enum KeyEventFlags : int { press = 1, repeat = 2, shift = 4, ctrl = 8, alt = 16 };

// What the page's host answers for one key event, as the page reads it.
enum KeyEventAnswer : int { not_taken = 0, taken = 1, save_screenshot = 2, toggle_fullscreen = 3 };

struct Refusal {
  std::string message;
};

// The page keeps a script's outputs under any name it gives.
std::string every_name_can_be_kept(const std::string& /*name*/) {
  return {};
}

// One of the address's options, if it is given.
std::optional<std::string> address_option(const std::string& name) {
  std::size_t length = 0;
  const std::unique_ptr<char, decltype(&std::free)> text(
      vp_page_address_option(name.c_str(), &length), &std::free);
  if (!text) return std::nullopt;
  return std::string(text.get(), length);
}

// ?phase=1 starts with the phase view shown, as --phase starts the window.
bool requested_phase_view() {
  const std::optional<std::string> text = address_option("phase");
  if (!text || *text == "0") return false;
  if (*text == "1") return true;
  throw Refusal{"phase: 1 (the phase view shown) or 0 is expected, not \"" + vp::shown(*text) +
                "\""};
}

vp::PageOptions page_options() {
  vp::PageOptions options;
  options.phase_view = requested_phase_view();
  const int fps = vp_page_requested_fps();
  if (fps > highest_fps) {
    throw Refusal{"fps must be a whole number from 0 to " + std::to_string(highest_fps) +
                  ", the most the page can reach (0 runs unpaced)"};
  }
  std::size_t script_length = 0;
  std::unique_ptr<char, decltype(&std::free)> script(vp_page_requested_script(&script_length),
                                                     &std::free);
  if (script) {
    try {
      options.script = vp::parse_key_script(std::string_view(script.get(), script_length),
                                            "the script", every_name_can_be_kept);
    } catch (const vp::ScriptError& error) {
      throw Refusal{error.message};
    }
    // A script is a test or a lesson: it runs as fast as the browser lets
    // it unless the address asks for a pace.
    options.fps = 0;
  }
  if (fps >= 0) options.fps = fps;
  return options;
}

// The experiment's starting values, from the address's options of the
// native option's names, checked as the command line checks them.
vp::StartValues requested_start() {
  vp::StartValues start;
  for (const vp::StartOption& option : vp::start_options()) {
    const std::string name(vp::address_name(option));
    const std::optional<std::string> text = address_option(name);
    if (!text) continue;
    const std::string problem = vp::set_start_value(option, *text, start);
    if (!problem.empty()) throw Refusal{name + ": " + problem};
  }
  return start;
}

// The run starts from `start`, as the native program's options give it.
int run_in_page(vp::PageOptions options, const vp::StartValues& start) {
  vp::Requests requests;
  const auto phase_panel = std::make_unique<vp::PhasePanel>(vp::motion_parameters_of(start));
  vp::PageTrajectory trajectory(latest_frames());
  vp::WebHost host(std::move(options), requests, *phase_panel, trajectory);
  vp_page_attach_host(&host);
  const int status = vp::Session(host, start).run();
  vp_page_attach_host(nullptr);
  return status;
}

}  // namespace

extern "C" EMSCRIPTEN_KEEPALIVE int vp_web_key_event(void* host, int flags, const char* key,
                                                     const char* code) {
  const vp::BrowserKeyEvent event{(flags & press) != 0,
                                  (flags & repeat) != 0,
                                  key,
                                  code,
                                  {(flags & shift) != 0, (flags & ctrl) != 0, (flags & alt) != 0}};
  const vp::MappedBrowserKey mapped = static_cast<vp::WebHost*>(host)->take_browser_key(event);
  switch (mapped.kind) {
    case vp::MappedBrowserKey::Kind::nothing:
      return not_taken;
    case vp::MappedBrowserKey::Kind::key:
      return taken;
    case vp::MappedBrowserKey::Kind::command:
      break;
  }
  return mapped.command == vp::PageCommand::save_screenshot ? save_screenshot : toggle_fullscreen;
}

extern "C" EMSCRIPTEN_KEEPALIVE int vp_web_toggle_recording(void* host) {
  return static_cast<vp::WebHost*>(host)->toggle_recording() ? 1 : 0;
}

extern "C" EMSCRIPTEN_KEEPALIVE void vp_web_toggle_phase_view(void* host) {
  static_cast<vp::WebHost*>(host)->toggle_phase_view();
}

extern "C" EMSCRIPTEN_KEEPALIVE void vp_web_save_screenshot(void* host) {
  static_cast<vp::WebHost*>(host)->save_screenshot();
}

extern "C" EMSCRIPTEN_KEEPALIVE const char* vp_web_text_on_screen(void* host) {
  return static_cast<vp::WebHost*>(host)->text_on_screen().c_str();
}

extern "C" EMSCRIPTEN_KEEPALIVE void vp_web_save_trajectory() {
  const std::string text = latest_frames().trajectory_text();
  vp_page_save_trajectory(text.data(), text.size());
}

extern "C" EMSCRIPTEN_KEEPALIVE int vp_web_trajectory_frames() {
  return static_cast<int>(latest_frames().size());
}

int main() {
  int status = vp::exit_host_failed;
  try {
    vp::PageOptions options = page_options();
    status = run_in_page(std::move(options), requested_start());
  } catch (const Refusal& refusal) {
    vp_page_refuse(refusal.message.c_str());
  }
  vp_page_run_ended(status);
  return status;
}
