#include "views/phase_panel.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <string>

#include "display/font_8x14.h"
#include "display/label.h"
#include "views/angle_axis.h"

namespace vp {
namespace {

constexpr double pi = std::numbers::pi;
// The velocity axis runs from -limit to limit, the limit widened whenever the
// motion outruns it: a swing at the program's A fills the plot, and so does
// one at a drive ten times as fast. A widening keeps a twentieth in hand, so
// that the fastest dots stay off the frame.
constexpr double first_omega_limit = 0.1;
constexpr double omega_headroom = 1.05;
constexpr int most_omega_ticks = 11;

// The panel from the top down: the caption (one 14-pixel text row), the
// plot's frame, below it the x ticks and their labels (4 + 2 + 14 pixels,
// down to 274), the legend, then the list of section points, three rows down
// to 336. Across, the frame leaves room on the left for a velocity label of
// up to four cells ("-1.5") beside its tick (a wider one, "-0.15", is pushed
// to the edge over its tick), and ends where "pi", centred on the last data
// column, 630, still fits whole on the screen.
constexpr int plot_left = 40, plot_top = 20, plot_right = 631, plot_bottom = 254;
constexpr int caption_top = 2;
constexpr int legend_top = 278;
constexpr int list_top = 294;
// The six newest points, enough to see a motion of up to six periods repeat;
// two columns of half the screen, each line being 36 cells (288 pixels).
constexpr int list_rows = 3, list_columns = 2;
constexpr int list_column_width = 320;

// The smallest of 1, 1.5, 2, 3, 4, 5, 6, 8 times a power of ten that is at
// least the speed: steps small enough that a widening never leaves the motion
// much under half the plot. The decade is found by whole multiplications, the
// same on every machine.
double omega_limit_for(double speed) {
  double decade = first_omega_limit;
  while (decade * 10 <= speed) decade *= 10;
  for (const double factor : {1.0, 1.5, 2.0, 3.0, 4.0, 5.0, 6.0, 8.0}) {
    if (factor * decade >= speed) return factor * decade;
  }
  return 10 * decade;
}

Plot plot_for(double omega_limit) {
  return Plot(plot_left, plot_top, plot_right, plot_bottom, {-pi, pi}, {-omega_limit, omega_limit});
}

// Age (frames since the dot was made) to shade: a few bands, newest brightest.
std::uint8_t shade_for_age(std::size_t age) {
  if (age < 50) return white;
  if (age < 250) return light_cyan;
  return cyan;
}

template <typename... Values>
std::string formatted(const char* format, Values... values) {
  std::array<char, 96> text{};
  std::snprintf(text.data(), text.size(), format, values...);
  return text.data();
}

}  // namespace

PhasePanel::PhasePanel(const MotionParameters& parameters)
    : omega_limit_(first_omega_limit), plot_(plot_for(omega_limit_)), section_(parameters) {
  faded_dots_.load_palette(standard_palette);
  section_points_.reserve(kept_section_count);
}

void PhasePanel::follow(const FrameReport& report) {
  if (report.cleared) clear();
  fit_velocity(report.omega);
  add_dot(report);
  const MotionSample sample{report.tau, report.theta, report.omega, report.A};
  if (const std::optional<SectionPoint> point = section_.follow(sample)) {
    fit_velocity(point->omega);
    add_section_point(*point);
  }
  latest_ = report;
}

// The section keeps following the motion: only what is shown is cleared, the
// velocity axis too.
void PhasePanel::clear() {
  faded_dots_.fill(black);
  recent_count_ = 0;
  next_dot_ = 0;
  section_points_.clear();
  omega_limit_ = first_omega_limit;
  plot_ = plot_for(omega_limit_);
}

// The dots already drawn move towards the zero line with the new scale; the
// section points are kept as values and simply drawn on it.
void PhasePanel::fit_velocity(double omega) {
  const double speed = std::fabs(omega) * omega_headroom;
  if (!(speed > omega_limit_)) return;
  const double widened = omega_limit_for(speed);
  const int zero_row = plot_.pixel_of(0, 0)->y;
  const auto moved_row = [&](int row) {
    return zero_row + static_cast<int>(std::lround((row - zero_row) * omega_limit_ / widened));
  };
  // Nearest rows first: a dot only ever moves onto a row already done.
  for (int distance = 1; distance <= zero_row - plot_top; ++distance) {
    for (const int row : {zero_row - distance, zero_row + distance}) {
      if (row <= plot_top || row >= plot_bottom) continue;
      for (int x = plot_left + 1; x < plot_right; ++x) {
        if (faded_dots_.at(x, row) == black) continue;
        faded_dots_.set(x, row, black);
        faded_dots_.set(x, moved_row(row), dark_grey);
      }
    }
  }
  for (std::size_t i = 0; i < recent_count_; ++i) recent_dots_[i].y = moved_row(recent_dots_[i].y);
  omega_limit_ = widened;
  plot_ = plot_for(omega_limit_);
}

void PhasePanel::add_dot(const FrameReport& report) {
  const std::optional<PixelPosition> at = plot_.pixel_of(wrapped_angle(report.theta), report.omega);
  if (!at) return;
  if (recent_count_ == recent_dot_count) {
    const PixelPosition oldest = recent_dots_[next_dot_];
    faded_dots_.set(oldest.x, oldest.y, dark_grey);
  } else {
    ++recent_count_;
  }
  recent_dots_[next_dot_] = *at;
  next_dot_ = (next_dot_ + 1) % recent_dot_count;
}

void PhasePanel::add_section_point(const SectionPoint& point) {
  ++periods_passed_;
  if (section_points_.size() == kept_section_count) section_points_.erase(section_points_.begin());
  section_points_.push_back({periods_passed_, point});
}

void PhasePanel::draw(FrameBuffer& panel) const {
  panel = faded_dots_;
  plot_.draw_level(panel, 0, dark_grey);
  draw_dots(panel);
  draw_section_marks(panel);
  plot_.draw_frame(panel, light_grey, angle_ticks(),
                   round_ticks(-omega_limit_, omega_limit_, most_omega_ticks));
  draw_caption(panel);
  draw_section_list(panel);
}

// Oldest first, so that the newest dots lie on top.
void PhasePanel::draw_dots(FrameBuffer& panel) const {
  for (std::size_t age = recent_count_; age-- > 0;) {
    const std::size_t slot = (next_dot_ + recent_dot_count - 1 - age) % recent_dot_count;
    const PixelPosition dot = recent_dots_[slot];
    panel.set(dot.x, dot.y, shade_for_age(age));
  }
}

void PhasePanel::draw_section_marks(FrameBuffer& panel) const {
  for (std::size_t i = 0; i < section_points_.size(); ++i) {
    const SectionPoint& point = section_points_[i].point;
    const std::optional<PixelPosition> at = plot_.pixel_of(wrapped_angle(point.theta), point.omega);
    const bool newest = i + 1 == section_points_.size();
    if (at) plot_.draw_mark(panel, *at, 1, newest ? light_red : yellow);
  }
}

void PhasePanel::draw_caption(FrameBuffer& panel) const {
  std::string caption = "Phase portrait and section";
  if (latest_) {
    caption += formatted("    A = %.6g    time_step = %.6g", latest_->A, latest_->time_step);
  }
  draw_label(panel, plot_left, caption_top, caption, white);
  draw_label(panel, plot_left, legend_top,
             "across: angle (rad)   up: angular velocity (rad per unit of time)", light_grey);
}

// Newest first, down the first column and then the second.
void PhasePanel::draw_section_list(FrameBuffer& panel) const {
  const std::size_t shown =
      std::min(section_points_.size(), static_cast<std::size_t>(list_rows * list_columns));
  for (std::size_t i = 0; i < shown; ++i) {
    const NumberedPoint& entry = section_points_[section_points_.size() - 1 - i];
    const int column = static_cast<int>(i) / list_rows, row = static_cast<int>(i) % list_rows;
    const std::string line =
        formatted("%5lld angle %+9.6f  vel %+9.6f", static_cast<long long>(entry.number),
                  wrapped_angle(entry.point.theta), entry.point.omega);
    draw_label(panel, 4 + column * list_column_width, list_top + row * glyph_height, line,
               i == 0 ? light_red : yellow);
  }
}

}  // namespace vp
