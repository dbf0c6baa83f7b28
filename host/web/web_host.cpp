#include "host/web/web_host.h"

#include <emscripten.h>

#include <cstdint>
#include <vector>

#include "host/core/export_size.h"
#include "host/core/text_readback.h"
#include "host/web/page_bridge.h"

namespace vp {

namespace {

// The browser draws at most this often; showing the picture more often
// would be lost work.
constexpr double display_frame_ms = 1000.0 / 60;

// Unpaced, the clock is read at one look in this many: a read costs the
// page a few per cent of a frame's work, and being a few frames (tens of
// microseconds) late to yield is far below a display frame.
constexpr int looks_between_clock_reads = 16;

}  // namespace

WebHost::WebHost(PageOptions options, Requests& requests, SideView& view,
                 PageTrajectory& trajectory)
    : Host(requests),
      options_(std::move(options)),
      recording_(options_.fps),
      followers_(view, trajectory),
      pacer_(options_.fps),
      keeping_(trajectory, recording_),
      phase_view_shown_(options_.phase_view) {
  if (options_.script) runner_.emplace(std::move(*options_.script), display(), view, keeping_);
  vp_page_phase_view_shown(phase_view_shown_ ? 1 : 0);
}

MappedBrowserKey WebHost::take_browser_key(const BrowserKeyEvent& event) {
  // A scripted run must give the same pictures whatever the user types.
  if (runner_) return {};
  MappedBrowserKey mapped = map_browser_key(event, page_keys_);
  if (mapped.kind == MappedBrowserKey::Kind::key) typed_keys_.push_back(mapped.key);
  return mapped;
}

bool WebHost::toggle_recording() {
  if (runner_) return false;
  if (recording_.running()) {
    recording_.stop();
  } else {
    recording_.start("", 0, page_export_size);
    // From the picture shown at the press, not from the next one the run
    // draws: a still picture is a recording too.
    recording_.look(KeyboardLook::key_wait, display().frame_buffer);
  }
  return recording_.running();
}

void WebHost::toggle_phase_view() {
  phase_view_shown_ = !phase_view_shown_;
  vp_page_phase_view_shown(phase_view_shown_ ? 1 : 0);
  present_phase_view();
}

void WebHost::report_frame(const FrameReport& report) {
  followers_.report_frame(report);
  phase_view_changed_ = true;
}

void WebHost::save_screenshot() {
  const FrameBuffer& picture = display().frame_buffer;
  const std::vector<std::uint8_t> pixels = scaled_pixels(picture.pixels(), page_export_size);
  const PaletteRgbBytes palette = rgb_bytes(picture.palette());
  vp_page_save_picture(pixels.data(), page_export_size.width, page_export_size.height,
                       palette.data());
}

const std::string& WebHost::text_on_screen() {
  text_on_screen_ = text_readback(display().frame_buffer);
  return text_on_screen_;
}

bool WebHost::provides_graphics_mode() {
  vp_page_show_graphics_mode(1);
  return true;
}

void WebHost::clear_text_screen() {
  vp_page_clear_terminal();
}

void WebHost::write_text_screen(std::string_view text) {
  vp_page_write_terminal(text.data(), text.size());
}

void WebHost::echo_console(std::string_view text) {
  vp_page_echo_console(text.data(), text.size());
}

void WebHost::look_at_keyboard(KeyboardLook look) {
  if (runner_) {
    look_as_scripted(look);
  } else {
    look_as_typed(look);
  }
}

void WebHost::look_as_scripted(KeyboardLook look) {
  if (look == KeyboardLook::frame_poll && pacer_.paced()) {
    pace_frame();
  } else {
    yield_when_due();
  }
  runner_->tick(look);
  // After the script's lines, so that a recording started at this tick
  // begins with its picture, as in headless runs.
  recording_.look(look, display().frame_buffer);
}

// As the window does, the recording takes the picture as the look comes,
// before any wait: what a waiting screen shows is in it while it waits.
void WebHost::look_as_typed(KeyboardLook look) {
  recording_.look(look, display().frame_buffer);
  if (look == KeyboardLook::frame_poll) {
    if (pacer_.paced()) {
      pace_frame();
    } else {
      yield_when_due();
    }
  } else if (typed_keys_.empty() && !display().keyboard.something_to_take(look)) {
    present();
    vp_page_wait_for_key_event(look == KeyboardLook::held ? 1 : 0);
  }
  deliver_keys();
}

// The keys typed during the moment reach the keyboard at its end, as the
// window's do, so that the prompt's discard drops them: a key typed before
// the prompt was seen does not answer it.
void WebHost::pause_briefly() {
  if (runner_) return;
  present();
  vp_page_sleep_until(emscripten_get_now() + decltype(pacer_)::prompt_moment.count());
  deliver_keys();
}

void WebHost::restore_start_mode() {
  present();
  vp_page_show_graphics_mode(0);
}

void WebHost::deliver_keys() {
  for (const PcKeyEvent& event : typed_keys_) display().keyboard.deliver(event);
  typed_keys_.clear();
}

void WebHost::pace_frame() {
  present();
  vp_page_sleep_until(pacer_.next_frame(Milliseconds(emscripten_get_now())).count());
}

void WebHost::yield_when_due() {
  if (looks_before_clock_ > 0) {
    --looks_before_clock_;
    return;
  }
  looks_before_clock_ = looks_between_clock_reads - 1;
  const double now = emscripten_get_now();
  if (now < next_yield_ms_) return;
  present();
  vp_page_yield();
  next_yield_ms_ = now + display_frame_ms;
}

void WebHost::present() {
  const FrameBuffer& picture = display().frame_buffer;
  const PixelRectangle change = shown_picture_.take_change(picture);
  if (!change.empty()) {
    const PaletteRgbBytes palette = rgb_bytes(picture.palette());
    vp_page_show_picture(picture.pixels().data(), palette.data(), change.left, change.top,
                         change.width, change.height);
  }
  present_phase_view();
}

// Drawn, as the window draws it, only when shown and followed further: the
// view draws all of itself each time.
void WebHost::present_phase_view() {
  if (!phase_view_shown_ || !phase_view_changed_) return;
  followers_.view().draw(*phase_view_);
  phase_view_changed_ = false;
  const PixelRectangle change = shown_phase_view_.take_change(*phase_view_);
  if (change.empty()) return;
  const PaletteRgbBytes palette = rgb_bytes(phase_view_->palette());
  vp_page_show_phase_view(phase_view_->pixels().data(), palette.data(), change.left, change.top,
                          change.width, change.height);
}

}  // namespace vp
