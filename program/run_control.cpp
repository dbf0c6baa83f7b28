#include "program/run_control.h"

#include <array>
#include <cstdio>
#include <string>

namespace vp {
namespace {

constexpr std::string_view module_name = "2207Z318";

std::string hex_group(std::uint16_t value) {
  std::array<char, 5> digits{};
  std::snprintf(digits.data(), digits.size(), "%04X", static_cast<unsigned>(value));
  return digits.data();
}

// " in [line N of ]module 2207Z318 at address XXXX:XXXX". A step with no
// numbered line before it leaves the line part out.
std::string location_clause(StepSite site) {
  std::string clause = " in ";
  if (site.numbered_line != 0) clause += "line " + std::to_string(site.numbered_line) + " of ";
  clause += "module ";
  clause += module_name;
  clause += " at address " + hex_group(StepSite::code_area) + ":" + hex_group(site.offset);
  return clause;
}

}  // namespace

RunControl::RunControl(Display& display, Platform& platform)
    : display_(display),
      platform_(platform),
      checks_(display.keyboard.requests(), *this),
      console_(display, platform) {}

void RunControl::take_requests() {
  take_pending_requests();
  while (checks_.requests().held()) {
    // Nothing runs and nothing is drawn while held; the host idles until a
    // key event or a signal raises the next request.
    platform_.look_at_keyboard(KeyboardLook::held);
    take_pending_requests();
  }
  if (break_request_) {
    break_request_ = false;
    break_ending();
  }
}

void RunControl::take_pending_requests() {
  Requests& requests = checks_.requests();
  const std::uint8_t taken = requests.take_all();
  if ((taken & static_cast<std::uint8_t>(Request::quit)) != 0) end_run();
  if ((taken & static_cast<std::uint8_t>(Request::pause)) != 0) requests.set_held(!requests.held());
  if ((taken & static_cast<std::uint8_t>(Request::brk)) != 0) {
    break_request_ = true;
    requests.set_held(false);
  }
}

void RunControl::break_ending() {
  display_.keyboard.discard_keys();
  console_.write("*Break*");
  throw RunEnded{end_with_prompt(exit_normal)};
}

int RunControl::report_failure(ErrorCode code) {
  console_.new_line();
  console_.write(message_text(code));
  console_.write(location_clause(checks_.last_site()));
  console_.new_line();
  return end_with_prompt(exit_run_failed);
}

int RunControl::report_out_of_memory() {
  console_.new_line();
  console_.write(message_text(ErrorCode::out_of_memory));
  console_.new_line();
  return leave_display(exit_run_failed);
}

// A close during the prompt ends the run as a close does anywhere else,
// and a failure already reported stays a failure.
int RunControl::end_with_prompt(int exit_status) {
  if (platform_.console_is_interactive()) {
    console_.new_line();
    console_.write("Hit any key to return to system");
    platform_.pause_briefly();
    if (!wait_for_prompt_key()) return leave_display(exit_status);
    console_.new_line();
  }
  return leave_display(exit_status);
}

// No check point runs here: break and pause do nothing, and are taken all
// the same, since a request left pending would keep the host from idling
// until the key comes. Only an ordinary key, or the window's close, ends the
// wait.
bool RunControl::wait_for_prompt_key() {
  display_.keyboard.discard_keys();
  for (;;) {
    platform_.look_at_keyboard(KeyboardLook::prompt_wait);
    const std::uint8_t taken = checks_.requests().take_all();
    if ((taken & static_cast<std::uint8_t>(Request::quit)) != 0) return false;
    if (!display_.keyboard.take_key().empty()) return true;
  }
}

void RunControl::end_run(int exit_status) {
  throw RunEnded{leave_display(exit_status)};
}

int RunControl::leave_display(int exit_status) {
  if (display_.graphics.graphics_mode()) {
    platform_.restore_start_mode();
    platform_.clear_text_screen();
  }
  return exit_status;
}

}  // namespace vp
