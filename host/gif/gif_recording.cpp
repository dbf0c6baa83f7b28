#include "host/gif/gif_recording.h"

#include <algorithm>
#include <limits>

#include "host/gif/pixel_words.h"

namespace vp {

namespace {

constexpr int unpaced_frames_per_second = 60;
// GIF's delays are 16 bits of hundredths.
constexpr int longest_delay = std::numeric_limits<std::uint16_t>::max();
// Marks a pixel that did not change until the picture knows its transparent colour.
constexpr std::uint8_t unchanged = 16;

int frames_per_second_of(RecordingPace pace) {
  return pace.frames_per_second > 0 ? pace.frames_per_second : unpaced_frames_per_second;
}

// A picture shorter than 1/100 s would get a delay of 0, which players show
// for a tenth of a second or skip. A time-lapse keeps its pictures to 2/100 s
// at the least, as browsers show anything shorter for longer.
int shortest_delay_of(RecordingPace pace) {
  return pace.speed > 1 ? 2 : 1;
}

// The fewest frames of the run that a picture may stand for.
std::int64_t shortest_frames_of(RecordingPace pace) {
  const std::int64_t run_frames_per_second = std::int64_t{frames_per_second_of(pace)} * pace.speed;
  return (run_frames_per_second * shortest_delay_of(pace) + 99) / 100;
}

// Faster runs keep fewer frames rather than shorter pictures.
std::int64_t keep_every_of(RecordingPace pace) {
  return std::max(
      {std::int64_t{pace.keep_every}, std::int64_t{pace.speed}, shortest_frames_of(pace)});
}

// A picture's area and pixels at the export size: each target pixel repeats
// the source pixel it falls in, transparent ones included.
GifPicture scaled_picture(const GifPicture& picture, ExportSize size) {
  const PixelRectangle& area = picture.area;
  const int left = first_target_column(area.left, size);
  const int top = first_target_row(area.top, size);
  const PixelRectangle scaled_area{left, top,
                                   first_target_column(area.left + area.width, size) - left,
                                   first_target_row(area.top + area.height, size) - top};
  GifPicture scaled{scaled_area, {}, picture.transparent, picture.delay, picture.palette};
  scaled.pixels.reserve(static_cast<std::size_t>(scaled_area.width) *
                        static_cast<std::size_t>(scaled_area.height));
  for (int y = top; y < top + scaled_area.height; ++y) {
    const auto row = static_cast<std::size_t>(source_row(y, size) - area.top) *
                     static_cast<std::size_t>(area.width);
    for (int x = left; x < left + scaled_area.width; ++x) {
      scaled.pixels.push_back(
          picture.pixels[row + static_cast<std::size_t>(source_column(x, size) - area.left)]);
    }
  }
  return scaled;
}

}  // namespace

RecordingPace at_speed(RecordingPace host_pace, int speed) {
  return speed == 0 ? host_pace : RecordingPace{host_pace.frames_per_second, 1, speed};
}

GifRecording::GifRecording(RecordingPace pace, ExportSize size)
    : size_(size),
      clock_(frames_per_second_of(pace) * pace.speed),
      keep_every_(keep_every_of(pace)),
      shortest_(shortest_frames_of(pace)) {}

void GifRecording::capture(const FrameBuffer& frame_buffer, bool animation_frame) {
  if (animation_frame && animation_frames_seen_++ % keep_every_ != 0) return;
  const std::int64_t frames = animation_frame ? keep_every_ : shortest_;
  if (!held_) {
    file_palette_ = frame_buffer.palette();
    encoder_.begin(file_palette_, size_);
    hold(take_whole_picture(frame_buffer), frames);
    return;
  }
  if (frame_buffer.palette() != shown_palette_) {
    hold(take_whole_picture(frame_buffer), frames);
    return;
  }
  const PixelRectangle area = changed_rectangle(shown_, frame_buffer.pixels(), screen_width);
  if (!area.empty()) {
    hold(take_changes(frame_buffer, area), frames);
  } else if (animation_frame) {
    lengthen_held_picture(frames);
  }
}

bool GifRecording::finish() {
  if (!held_) return false;
  write_held();
  encoder_.finish();
  return true;
}

void GifRecording::hold(GifPicture picture, std::int64_t frames) {
  if (held_) write_held();
  picture.delay = clock_.delay_for(frames);
  held_ = std::move(picture);
}

// The pictures are made on the frame buffer's grid, where the changes are
// found, and repeated to the file's size only as they go out.
void GifRecording::write_out(const GifPicture& picture) {
  if (size_ == frame_buffer_size) {
    encoder_.write(picture);
    return;
  }
  encoder_.write(scaled_picture(picture, size_));
}

GifPicture GifRecording::take_whole_picture(const FrameBuffer& frame_buffer) {
  std::copy(frame_buffer.pixels().begin(), frame_buffer.pixels().end(), shown_.begin());
  shown_palette_ = frame_buffer.palette();
  return take_rectangle(frame_buffer, {0, 0, screen_width, screen_height});
}

// Every pixel of the area as it is, none transparent.
GifPicture GifRecording::take_rectangle(const FrameBuffer& frame_buffer,
                                        PixelRectangle area) const {
  GifPicture picture{area, {}, std::nullopt, 0, palette_for_pictures()};
  picture.pixels.reserve(static_cast<std::size_t>(area.width) *
                         static_cast<std::size_t>(area.height));
  for (int y = area.top; y < area.top + area.height; ++y) {
    const auto row = frame_buffer.row(y).subspan(static_cast<std::size_t>(area.left),
                                                 static_cast<std::size_t>(area.width));
    picture.pixels.insert(picture.pixels.end(), row.begin(), row.end());
  }
  return picture;
}

// The changed pixels take their new colour and the others the transparent
// one: a colour that no changed pixel uses, so long runs of it pack well.
// Only when all 16 colours change does the picture spell out every pixel.
GifPicture GifRecording::take_changes(const FrameBuffer& frame_buffer, PixelRectangle area) {
  GifPicture picture{area, {}, std::nullopt, 0, palette_for_pictures()};
  picture.pixels.resize(static_cast<std::size_t>(area.width) *
                        static_cast<std::size_t>(area.height));
  const std::span<std::uint8_t> pixels(picture.pixels);
  const auto width = static_cast<std::size_t>(area.width);
  for (int y = area.top; y < area.top + area.height; ++y) {
    const auto shown = std::span(shown_).subspan(
        static_cast<std::size_t>(y) * screen_width + static_cast<std::size_t>(area.left), width);
    mark_unchanged(frame_buffer.row(y).subspan(static_cast<std::size_t>(area.left), width), shown,
                   pixels.subspan(static_cast<std::size_t>(y - area.top) * width, width),
                   unchanged);
  }
  for (std::uint8_t colour = 0; colour < unchanged; ++colour) {
    if (contains(pixels, colour)) continue;
    replace_all(pixels, unchanged, colour);
    picture.transparent = colour;
    return picture;
  }
  return take_rectangle(frame_buffer, area);
}

// An unchanged picture only adds to the delay of the one shown; past what a
// delay can hold, a picture that changes nothing takes over.
void GifRecording::lengthen_held_picture(std::int64_t frames) {
  const int more = clock_.delay_for(frames);
  if (held_->delay + more <= longest_delay) {
    held_->delay += more;
    return;
  }
  write_held();
  held_ = nothing_for(more);
}

// A delay holds at most 655.35 s: a longer one (a slow, thinned recording:
// --fps 1 --record-every 656) is the picture for the longest delay, then
// pictures that change nothing for the rest, so that the delays add up.
void GifRecording::write_held() {
  int rest = held_->delay;
  held_->delay = std::min(rest, longest_delay);
  write_out(*held_);
  for (rest -= held_->delay; rest > 0; rest -= longest_delay) {
    write_out(nothing_for(std::min(rest, longest_delay)));
  }
}

// One transparent pixel: the screen stays as it is, whatever comes next.
GifPicture GifRecording::nothing_for(int delay) {
  return GifPicture{PixelRectangle{0, 0, 1, 1}, {0}, 0, delay, std::nullopt};
}

std::optional<Palette> GifRecording::palette_for_pictures() const {
  if (shown_palette_ == file_palette_) return std::nullopt;
  return shown_palette_;
}

}  // namespace vp
