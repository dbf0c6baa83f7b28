/*
 * Turns the columns of a sweep into a finished picture: each section angle becomes one dot above
 * its A. The plot's rectangle and data ranges come from one function, so other code can find where
 * a dot lies. Drawing runs from background to foreground: palette and fill, zero line, dots, frame
 * and ticks, then text.
 */
#include "sweep/bifurcation_plot.h"

#include <array>
#include <cstdio>
#include <numbers>
#include <optional>
#include <string>

#include "display/label.h"
#include "views/angle_axis.h"

namespace vp {
namespace {

// The height of 290 pixels spans 2 pi, about 0.022 rad a pixel; the sweep's 1e-6 rad disturbance
// counts on being far below that.
constexpr int plot_left = 48, plot_top = 20, plot_right = 631, plot_bottom = 310;
constexpr int caption_left = 4, caption_top = 2;
constexpr int legend_top = 334;
constexpr int most_A_ticks = 12;

// The count is of A values: a continued sweep of 100 runs has 200 columns. The text needs at most
// 101 characters (68 fixed, three ints of up to 11), so it fits.
std::string caption(const SweepSettings& settings) {
  std::array<char, 160> text{};
  std::snprintf(
      text.data(), text.size(), "Section angle against A: %d runs, %d periods settled, %d shown%s",
      static_cast<int>(settings.count), static_cast<int>(settings.settle_periods),
      static_cast<int>(settings.plotted_periods), settings.continued ? " (continued)" : "");
  return text.data();
}

const char* legend(const SweepSettings& settings) {
  return settings.continued ? "across: A, up: angle (rad); cyan: A rising, red: A falling"
                            : "across: drive amplitude A   up: angle (rad), once a period";
}

std::uint8_t column_colour(const SweepSettings& settings, const SweepColumn& column) {
  if (!settings.continued) return white;
  return column.downward ? light_red : light_cyan;
}

}  // namespace

Plot bifurcation_data_plot(const SweepSettings& settings) {
  return {plot_left,
          plot_top,
          plot_right,
          plot_bottom,
          {settings.from, settings.to},
          {-std::numbers::pi, std::numbers::pi}};
}

void draw_bifurcation_diagram(FrameBuffer& diagram, const SweepSettings& settings,
                              std::span<const SweepColumn> columns) {
  diagram.load_palette(standard_palette);
  diagram.fill(black);
  const Plot plot = bifurcation_data_plot(settings);
  plot.draw_level(diagram, 0, dark_grey);
  for (const SweepColumn& column : columns) {
    const std::uint8_t colour = column_colour(settings, column);
    for (const double angle : column.angles) {
      // An angle or A without a pixel in the plot is skipped.
      if (const std::optional<PixelPosition> at = plot.pixel_of(column.A, angle)) {
        // A continued sweep's falling columns come last, so red replaces cyan where both meet.
        diagram.set(at->x, at->y, colour);
      }
    }
  }
  plot.draw_frame(diagram, light_grey, round_ticks(settings.from, settings.to, most_A_ticks),
                  angle_ticks());
  draw_label(diagram, caption_left, caption_top, caption(settings), white);
  draw_label(diagram, plot_left, legend_top, legend(settings), light_grey);
}

bool A_axis_can_label(double from, double to) {
  // Must use the same tick limit as the drawing, or the answer would be about other labels.
  return can_label(from, to, most_A_ticks);
}

}  // namespace vp
