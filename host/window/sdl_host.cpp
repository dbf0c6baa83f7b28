#include "host/window/sdl_host.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <string>
#include <utility>

#include "host/files/atomic_file.h"
#include "host/images/png_writer.h"
#include "host/window/sdl_key_mapping.h"
#include "host/window/x11_alt_state.h"

namespace vp {

namespace {

constexpr const char* window_title = "Chaos and catastrophe for a vibrated pendulum";
constexpr const char* recording_title = "Chaos and catastrophe for a vibrated pendulum (recording)";
constexpr const char* no_display_hint =
    "no display: run it in a desktop session, or use --headless SCRIPT";

// The default window grows in whole steps of 640 x 480 up to this many.
constexpr int largest_default_scale = 2;

// Key waits wake at least this often even when nothing happens, so that a
// quit signal (which SDL's queue does not see) ends the run promptly.
constexpr auto longest_idle_wait = std::chrono::milliseconds(100);

constexpr auto prompt_moment = std::chrono::milliseconds(250);
// Asking the window system for events costs several frames' worth of work;
// an unpaced run asks at most this often, which no typist can notice.
constexpr auto unpaced_event_interval = std::chrono::milliseconds(1);

std::string lower_case(std::string text) {
  std::ranges::transform(text, text.begin(),
                         [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

// SDL falls back to drivers that draw nowhere when there is no display. They
// are a display only when the user asked for one of them by name.
bool is_usable_video_driver(const char* driver) {
  const std::string name = lower_case(driver != nullptr ? driver : "");
  if (name != "offscreen" && name != "dummy" && name != "evdev") return true;
  const char* requested = std::getenv("SDL_VIDEODRIVER");
  return requested != nullptr && lower_case(requested).find(name) != std::string::npos;
}

// A name no file in the current folder has yet, created empty so that two
// screenshots or recordings never get the same one. Empty when every number
// is taken.
std::string reserve_numbered_name(const char* extension) {
  for (int number = 1; number <= 9999; ++number) {
    char name[40];
    std::snprintf(name, sizeof name, "vibrated-pendulum-%03d.%s", number, extension);
    const int fd = ::open(name, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd >= 0) {
      ::close(fd);
      return name;
    }
    if (errno != EEXIST) break;
  }
  return {};
}

// Writes (or starts) a file under the next free numbered name; a failure is
// one message and leaves no file behind.
template <typename Write>
void into_new_numbered_file(const char* extension, const char* what, Write write) {
  const std::string name = reserve_numbered_name(extension);
  if (name.empty()) {
    std::fprintf(stderr, "vibrated-pendulum: no %s: cannot create a new file here (%s)\n", what,
                 std::strerror(errno));
    return;
  }
  try {
    write(name);
  } catch (const FileWriteError& failure) {
    ::unlink(name.c_str());
    std::fprintf(stderr, "vibrated-pendulum: no %s: %s\n", what, failure.message.c_str());
  }
}

int whole_milliseconds_above(std::chrono::steady_clock::duration duration) {
  const auto ms = std::chrono::ceil<std::chrono::milliseconds>(duration).count();
  return static_cast<int>(std::clamp<long long>(ms, 0, 1000));
}

}  // namespace

SdlHost::SdlHost(WindowOptions options, Requests& requests, RecordingPace pace)
    : Host(requests), options_(options), recorders_(std::cerr, pace, true) {}

SdlHost::~SdlHost() {
  restore_start_mode();
  SDL_Quit();
}

bool SdlHost::refuse_graphics_mode(const std::string& cause) {
  std::fprintf(stderr, "vibrated-pendulum: cannot open the window (%s); %s\n", cause.c_str(),
               no_display_hint);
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
  set_video_hints();
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return refuse_graphics_mode(SDL_GetError());
  video_started_ = true;
  const char* driver = SDL_GetCurrentVideoDriver();
  if (!is_usable_video_driver(driver)) {
    return refuse_graphics_mode(std::string("SDL found only its \"") + driver +
                                "\" video driver, which shows nothing");
  }
  if (!open_window()) return refuse_graphics_mode(presenter_.error());
  set_present_interval();
  SDL_StartTextInput();
  // The window system's own key events, for what they say of Alt.
  SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
  needs_repaint_ = true;
  return true;
}

void SdlHost::set_video_hints() {
  // SIGINT and SIGTERM belong to the program, which ends the run cleanly on them.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  // A software window surface: a fraction of the memory and start-up time of
  // an OpenGL-backed one, and fast enough for a picture this size. The
  // environment can still ask for another renderer.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
}

bool SdlHost::open_window() {
  const int views = side_view_shown() ? 2 : 1;
  const int scale = options_.scale > 0 ? options_.scale : default_scale(views);
  title_says_recording_ = recorders_.recording();
  return presenter_.open(title(), views * screen_width * scale, shown_height * scale,
                         options_.fullscreen);
}

// Paced no faster than the display, every frame is shown as it comes (the
// pacing already keeps it to one per display frame); faster or unpaced,
// presents are spread at the display's rate instead.
void SdlHost::set_present_interval() {
  const int refresh_rate = presenter_.refresh_rate();
  if (options_.fps == 0 || options_.fps > refresh_rate) {
    present_interval_ =
        std::chrono::duration_cast<Clock::duration>(std::chrono::seconds(1)) / refresh_rate;
  }
}

void SdlHost::clear_text_screen() {
  if (isatty(STDOUT_FILENO) == 0) return;
  std::fputs("\x1b[H\x1b[2J", stdout);
  std::fflush(stdout);
}

void SdlHost::write_text_screen(std::string_view text) {
  // Written even when standard output is not a terminal: a report that
  // cannot be shown in the window must not be lost.
  std::fwrite(text.data(), 1, text.size(), stdout);
  std::fflush(stdout);
}

// What the console writes while the window is open is drawn into its
// picture, which is gone when the window closes: the same text goes to
// standard error, so that a run started from a terminal leaves its report
// there. In the text mode it has gone to standard output already.
void SdlHost::echo_console(std::string_view text) {
  if (!presenter_.is_open()) return;
  std::fwrite(text.data(), 1, text.size(), stderr);
}

void SdlHost::look_at_keyboard(KeyboardLook look) {
  if (!video_started_) return;
  recorders_.look(look, display().frame_buffer);
  // A recording that failed has stopped by itself.
  if (title_says_recording_ != recorders_.recording()) show_recording_in_title();
  if (look == KeyboardLook::frame_poll) {
    look_at_frame_poll();
  } else if (something_to_take(look)) {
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
  if (now >= next_present_) present_if_due();
  if (options_.fps > 0) {
    pace_frame();
  } else if (now < next_event_look_) {
    return;
  } else {
    next_event_look_ = now + unpaced_event_interval;
  }
  handle_events(Clock::duration::zero());
}

// A held run takes no keys from the queue, so keys waiting there are no
// reason to look again at once: only a request is.
bool SdlHost::something_to_take(KeyboardLook look) {
  const bool keys_to_take = look != KeyboardLook::held && display().keyboard.has_keys();
  return keys_to_take || display().keyboard.requests().any_pending();
}

void SdlHost::pause_briefly() {
  if (!video_started_) return;
  wait_until(Clock::now() + prompt_moment);
}

void SdlHost::restore_start_mode() {
  presenter_.close();
  if (video_started_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
  video_started_ = false;
}

void SdlHost::pace_frame() {
  const Clock::duration frame_period =
      std::chrono::duration_cast<Clock::duration>(std::chrono::seconds(1)) / options_.fps;
  next_frame_ += frame_period;
  // After a stall (or on a machine too slow for the rate) the frames go on
  // from now instead of rushing to catch up.
  const Clock::time_point now = Clock::now();
  if (next_frame_ < now - frame_period) next_frame_ = now;
  wait_until(next_frame_);
}

void SdlHost::wait_until(Clock::time_point deadline) {
  for (Clock::time_point now = Clock::now(); now < deadline; now = Clock::now()) {
    wait_for_event(deadline - now);
  }
}

void SdlHost::wait_for_event(Clock::duration longest) {
  const bool change_waiting = present_if_due();
  handle_events(change_waiting ? std::min(longest, next_present_ - Clock::now()) : longest);
}

void SdlHost::handle_events(Clock::duration timeout) {
  SDL_Event event;
  const int milliseconds = whole_milliseconds_above(timeout);
  bool got = milliseconds > 0 ? SDL_WaitEventTimeout(&event, milliseconds) != 0
                              : SDL_PollEvent(&event) != 0;
  while (got) {
    handle(event);
    got = SDL_PollEvent(&event) != 0;
  }
  deliver_keys();
}

void SdlHost::handle(const SDL_Event& event) {
  switch (event.type) {
    case SDL_QUIT:
      display().keyboard.requests().raise(Request::quit);
      break;
    case SDL_WINDOWEVENT:
      if (event.window.event == SDL_WINDOWEVENT_EXPOSED ||
          event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
          event.window.event == SDL_WINDOWEVENT_SHOWN ||
          event.window.event == SDL_WINDOWEVENT_RESTORED) {
        needs_repaint_ = true;
      }
      break;
    case SDL_RENDER_TARGETS_RESET:
    case SDL_RENDER_DEVICE_RESET:
      presenter_.forget_texture();
      needs_repaint_ = true;
      break;
    case SDL_SYSWMEVENT:
      if (auto alt = alt_held_at_x_key_press(*event.syswm.msg)) alt_at_server_press_ = alt;
      break;
    case SDL_KEYDOWN:
      key_events_.push_back({event, std::exchange(alt_at_server_press_, std::nullopt)});
      break;
    case SDL_KEYUP:
    case SDL_TEXTINPUT:
      key_events_.push_back({event, std::nullopt});
      break;
    default:
      break;
  }
}

void SdlHost::deliver_keys() {
  if (key_events_.empty()) return;
  for (const MappedKeyEvent& mapped : map_key_events(key_events_, window_keys_)) {
    switch (mapped.command) {
      case WindowCommand::none:
        display().keyboard.deliver(mapped.key);
        break;
      case WindowCommand::save_screenshot:
        save_screenshot();
        break;
      case WindowCommand::toggle_recording:
        toggle_recording();
        break;
      case WindowCommand::toggle_fullscreen:
        presenter_.toggle_fullscreen();
        needs_repaint_ = true;
        break;
      case WindowCommand::toggle_side_view:
        toggle_side_view();
        break;
    }
  }
  key_events_.clear();
}

// The view follows every frame, shown or not, so that it is complete the
// moment it is shown.
void SdlHost::report_frame(const FrameReport& report) {
  recorders_.report_frame(report);
  if (side_view_ == nullptr) return;
  side_view_->follow(report);
  side_view_changed_ = true;
}

void SdlHost::toggle_side_view() {
  if (side_view_ == nullptr) return;
  options_.side_view = !options_.side_view;
  presenter_.widen_for_side_view(options_.side_view);
  needs_repaint_ = true;
}

void SdlHost::save_screenshot() {
  into_new_numbered_file("png", "screenshot", [this](const std::string& name) {
    write_png(display().frame_buffer, name);
    std::fprintf(stderr, "vibrated-pendulum: screenshot saved as %s\n", name.c_str());
  });
}

// The reserved name is the recording's final name: the recording is written
// beside it and renamed over it when finished.
void SdlHost::toggle_recording() {
  if (recorders_.recording()) {
    recorders_.stop_recording();
  } else {
    into_new_numbered_file("gif", "recording", [this](const std::string& name) {
      recorders_.start_recording(name, true);
    });
  }
  show_recording_in_title();
}

void SdlHost::show_recording_in_title() {
  title_says_recording_ = recorders_.recording();
  presenter_.set_title(title());
}

const char* SdlHost::title() const {
  return recorders_.recording() ? recording_title : window_title;
}

bool SdlHost::picture_changed() const {
  return display().frame_buffer.palette() != presented_palette_ ||
         !std::ranges::equal(display().frame_buffer.pixels(), presented_pixels_);
}

bool SdlHost::present_if_due() {
  const bool side_view_due = side_view_shown() && side_view_changed_;
  if (!needs_repaint_ && !side_view_due && !picture_changed()) return false;
  const Clock::time_point now = Clock::now();
  if (now < next_present_) return true;
  if (side_view_shown()) {
    side_view_->draw(*side_view_pixels_);
    side_view_changed_ = false;
  }
  presenter_.present(display().frame_buffer, side_view_shown() ? side_view_pixels_.get() : nullptr);
  presented_pixels_.assign(display().frame_buffer.pixels().begin(),
                           display().frame_buffer.pixels().end());
  presented_palette_ = display().frame_buffer.palette();
  needs_repaint_ = false;
  // On average at most one present per interval; after a late one the next
  // comes no sooner than three quarters of an interval.
  next_present_ = std::max(next_present_ + present_interval_, now + present_interval_ * 3 / 4);
  return false;
}

}  // namespace vp
