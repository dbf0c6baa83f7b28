#include "host/window/sdl_host.h"

#include <algorithm>

#include "host/core/user_message.h"
#include "host/images/png_writer.h"
#include "host/window/sdl_video.h"
#include "host/window/start_terminal.h"

namespace vp {

namespace {

constexpr const char* no_display_hint =
    "no display: run it in a desktop session, or use --headless SCRIPT";

// The default window grows in whole steps of 640 x 480 up to this many.
constexpr int largest_default_scale = 2;

// Key waits wake at least this often even when nothing happens, so that a
// quit signal (which SDL's queue does not see) ends the run promptly.
constexpr auto longest_idle_wait = std::chrono::milliseconds(100);

// Asking the window system for events costs several frames' worth of work;
// an unpaced run asks at most this often, which no typist can notice.
constexpr auto unpaced_event_interval = std::chrono::milliseconds(1);

}  // namespace

SdlHost::SdlHost(WindowOptions options, Requests& requests, SideView& view, Recorders& recorders)
    : Host(requests),
      options_(options),
      title_(presenter_, options.title_note),
      pacer_(options.fps),
      recorders_(recorders),
      recording_toggle_(recorders, title_),
      followers_(view, recorders) {}

SdlHost::~SdlHost() {
  restore_start_mode();
  SDL_Quit();
}

bool SdlHost::refuse_graphics_mode(const std::string& cause) {
  tell("cannot open the window (" + cause + "); " + no_display_hint);
  restore_start_mode();
  return false;
}

// The whole window fits the display: with the view beside the picture, two
// pictures' width of it.
int SdlHost::default_scale(int views) const {
  SDL_Rect usable{};
  if (SDL_GetDisplayUsableBounds(0, &usable) != 0) return 1;
  const int fitting = std::min(usable.w / (views * screen_width), usable.h / shown_height);
  return std::clamp(fitting, 1, largest_default_scale);
}

bool SdlHost::provides_graphics_mode() {
  if (presenter_.is_open()) return true;
  const std::string no_video = start_sdl_video();
  if (!no_video.empty()) return refuse_graphics_mode(no_video);
  video_started_ = true;
  if (!open_window()) return refuse_graphics_mode(presenter_.error());
  events_.follow(presenter_.window());
  refresh_.set_rate(options_.fps, presenter_.refresh_rate());
  SDL_StartTextInput();
  // The window system's own key events, for what they say of Alt.
  SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
  refresh_.repaint();
  return true;
}

bool SdlHost::open_window() {
  const int views = shown_side_view() != nullptr ? 2 : 1;
  const int scale = options_.scale > 0 ? options_.scale : default_scale(views);
  recording_toggle_.keep_title_in_step();
  return presenter_.open(title_.text(), views * screen_width * scale, shown_height * scale,
                         options_.fullscreen);
}

void SdlHost::clear_text_screen() {
  clear_start_terminal();
}

void SdlHost::write_text_screen(std::string_view text) {
  write_start_terminal(text);
}

// In the text mode the console's text has gone to the terminal already.
void SdlHost::echo_console(std::string_view text) {
  if (presenter_.is_open()) copy_to_standard_error(text);
}

void SdlHost::look_at_keyboard(KeyboardLook look) {
  if (!video_started_) return;
  recorders_.look(look, display().frame_buffer);
  recording_toggle_.keep_title_in_step();
  title_.keep_in_step();
  if (look == KeyboardLook::frame_poll) {
    look_at_frame_poll();
  } else if (display().keyboard.something_to_take(look)) {
    present_if_due();
    handle_events(Clock::duration::zero());
  } else {
    wait_for_event(longest_idle_wait);
  }
}

void SdlHost::look_at_frame_poll() {
  const Clock::time_point now = Clock::now();
  // Comparing the picture with the one shown costs more than a frame, so
  // an unpaced run looks only when a present would be due.
  if (now >= refresh_.next_present()) present_if_due();
  if (pacer_.paced()) {
    wait_until(Clock::time_point(pacer_.next_frame(Clock::now().time_since_epoch())));
  } else if (now < next_event_look_) {
    return;
  } else {
    next_event_look_ = now + unpaced_event_interval;
  }
  handle_events(Clock::duration::zero());
}

void SdlHost::pause_briefly() {
  if (!video_started_) return;
  wait_until(Clock::now() + decltype(pacer_)::prompt_moment);
}

void SdlHost::restore_start_mode() {
  events_.forget_window();
  presenter_.close();
  if (video_started_) stop_sdl_video();
  video_started_ = false;
}

void SdlHost::wait_until(Clock::time_point deadline) {
  for (Clock::time_point now = Clock::now(); now < deadline; now = Clock::now()) {
    wait_for_event(deadline - now);
  }
}

void SdlHost::wait_for_event(Clock::duration longest) {
  const bool change_waiting = present_if_due();
  handle_events(change_waiting ? std::min(longest, refresh_.next_present() - Clock::now())
                               : longest);
}

void SdlHost::handle_events(Clock::duration timeout) {
  const WindowEventPass pass = events_.take(timeout);
  if (pass.close) display().keyboard.requests().raise(Request::quit);
  if (pass.device_lost) presenter_.forget_texture();
  if (pass.repaint || pass.device_lost) refresh_.repaint();
  for (const MappedKeyEvent& mapped : pass.keys) deliver(mapped);
}

void SdlHost::deliver(const MappedKeyEvent& mapped) {
  switch (mapped.command) {
    case WindowCommand::none:
      display().keyboard.deliver(mapped.key);
      break;
    case WindowCommand::save_screenshot:
      save_screenshot();
      break;
    case WindowCommand::toggle_recording:
      recording_toggle_.toggle();
      break;
    case WindowCommand::toggle_fullscreen:
      presenter_.toggle_fullscreen();
      refresh_.repaint();
      break;
    case WindowCommand::toggle_side_view:
      toggle_side_view();
      break;
  }
}

void SdlHost::report_frame(const FrameReport& report) {
  followers_.report_frame(report);
  refresh_.side_view_changed();
}

void SdlHost::toggle_side_view() {
  options_.side_view = !options_.side_view;
  presenter_.widen_for_side_view(options_.side_view);
  refresh_.repaint();
}

const SideView* SdlHost::shown_side_view() const {
  return options_.side_view ? &followers_.view() : nullptr;
}

void SdlHost::save_screenshot() {
  try {
    const std::string name =
        write_png(display().frame_buffer, FileTarget::numbered("png"), recorders_.export_size());
    tell("screenshot saved as " + name);
    title_.show_notice("saved " + name);
  } catch (const FileWriteError& failure) {
    tell("no screenshot: " + failure.message);
    title_.show_notice("no screenshot, see the terminal");
    screenshot_failed_ = true;
  }
}

bool SdlHost::present_if_due() {
  return refresh_.present_if_due(display().frame_buffer, shown_side_view());
}

}  // namespace vp
