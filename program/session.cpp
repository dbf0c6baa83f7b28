/*
 * Builds the parts of a run in order, drives it from start-up through the animation to the closing
 * screens, and turns each exception caught on the way into an exit status.
 */
#include "program/session.h"

#include <new>

#include "base/run_error.h"
#include "program/code_map.h"

namespace vp {
namespace {

constexpr std::int16_t state_count = 3;

}  // namespace

Session::Session(Host& host, const StartValues& start)
    : host_(host), start_(start), run_control_(host.display(), host) {}

int Session::run() {
  try {
    start_up().animation_loop();
    program_->show_closing_screens();
  } catch (const RunEnded& ended) {
    return ended.exit_status;
  } catch (const RunError& failure) {
    return run_control_.report_failure(failure.code());
  } catch (const std::bad_alloc&) {
    return run_control_.report_out_of_memory();
  }
}

Program& Session::start_up() {
  CheckPoints& checks = run_control_.checks();
  checks.check_point(allocation_region.step(1));
  pendulum_.emplace(state_count);
  // The pendulum must exist first, since it is dereferenced here; start_up() throws through to
  // run() if its allocation fails.
  program_.emplace(host_.display(), host_, checks, run_control_, *pendulum_, start_);
  program_->start_up();
  return *program_;
}

}  // namespace vp
