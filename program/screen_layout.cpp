/*
 * Lays out the screen around the animation and paints the pendulum inside it. The frame is set up
 * first, with its viewport; lines of text are then placed by row and column, and each animation
 * frame computes the pivot and bob from the pendulum and draws them. The readout of A shares a row
 * with the side panel and remembers how far right it has written, so that a shorter number leaves
 * no old digits behind.
 */
#include "program/screen_layout.h"

#include <algorithm>
#include <array>
#include <string>

#include "display/drawing.h"
#include "display/number_format.h"
#include "program/code_map.h"
#include "real/real_arithmetic.h"
#include "real/sine_cosine.h"

namespace vp {
namespace {

constexpr int readout_row = 3;
// The panel's A line starts at column 2 and has its equals sign in column 5, so the readout begins
// just after it; move them together.
constexpr int readout_column = 6;

// Printed in this order, not by row. Neighbours that share a colour save a colour change.
constexpr std::array<ScreenLine, 10> side_panel{{
    {19, light_red, "Exit: e or Ctrl-Break"},
    {3, yellow, " A =          "},
    {9, light_magenta, "While animation is   "},
    {10, light_magenta, "running, press       "},
    {11, white, "A to increase A      "},
    {12, white, "B to decrease A      "},
    {13, white, "h to speed animation "},
    {14, white, "k to slow animation  "},
    {15, white, "c to clear screen    "},
    {16, white, "e to end             "},
}};

constexpr std::int16_t panel_column = 2;
// print_screen_lines numbers its rows from 1, so the count checked is one more than the lines: 11
// for these ten.
static_assert(panel_region.rows_fit(side_panel.size() + 1));

}  // namespace

void set_up_screen_frame(Display& display, CheckPoints& checks) {
  checks.check_point(frame_set_up_region.step(1));
  // Filled before the viewport is set, so the fill is not confined to it; the last step then
  // clears the viewport's inside.
  flood_fill(display.graphics, IntPoint{1, 1}, light_blue);
  checks.check_point(frame_set_up_region.step(2));
  display.text.set_text_colour(yellow);
  checks.check_point(frame_set_up_region.step(3));
  display.graphics.set_viewport(180, 17, 595, 330, black, yellow);
  checks.check_point(frame_set_up_region.step(4));
  display.graphics.clear_viewport();
}

// The colour passed in must be the one the text layer has now, because a line of that colour is
// printed without setting it. Starting from yellow, the side panel's ten lines need four colour
// changes.
void print_screen_lines(Display& display, CheckPoints& checks, CodeRegion region,
                        std::span<const ScreenLine> lines, std::int16_t column,
                        std::int16_t colour) {
  for (unsigned position = 0; position < lines.size(); ++position) {
    const ScreenLine& line = lines[position];
    if (line.colour != colour) {
      checks.check_point(region.row_step(position + 1, 0));
      display.text.set_text_colour(line.colour);
      colour = line.colour;
    }
    checks.check_point(region.row_step(position + 1, 1));
    display.text.locate_text(line.row, column);
    checks.check_point(region.row_step(position + 1, 2));
    display.text.print_line(line.text);
  }
}

void print_side_panel(Display& display, CheckPoints& checks) {
  print_screen_lines(display, checks, panel_region, side_panel, panel_column,
                     display.text_state.text_colour);
}

void draw_frame(Display& display, CheckPoints& checks, const Pendulum& pendulum,
                double bob_radius) {
  Graphics& graphics = display.graphics;
  checks.check_point(draw_frame_region.step(1));
  // The phase is read from stage_state, which the wrap leaves alone, so the frame after a wrap
  // still uses the phase from before it; a whole period changes the cosine only by rounding.
  const double yp =
      store(-Extended{pendulum.A} *
            drive_cosine(pendulum, Extended{pendulum.stage_state(3)} * pendulum.drive_frequency));
  const RealPoint pivot{0.0f, to_single(yp)};
  checks.check_point(draw_frame_region.step(2));
  // The outline goes first because the fill spreads from the centre and needs a closed edge of its
  // own colour to stop at.
  draw_circle(graphics, pivot, pivot_radius, light_blue);
  checks.check_point(draw_frame_region.step(3));
  flood_fill(graphics, pivot, light_blue);
  checks.check_point(draw_frame_region.step(4));
  const double xb = store(sine(pendulum.state(1)));
  checks.check_point(draw_frame_region.step(5));
  // The bob hangs one unit from the pivot, with angle 0 straight down: yp = -0.25 and an angle of
  // 0.1 give xb of about 0.0998 and yb of about -1.245.
  const double yb = store(-cosine(pendulum.state(1)) + yp);
  const RealPoint bob{to_single(xb), to_single(yb)};
  checks.check_point(draw_frame_region.step(6));
  draw_circle(graphics, bob, to_single(bob_radius), yellow);
  checks.check_point(draw_frame_region.step(7));
  flood_fill(graphics, bob, yellow);
  // Drawn last, so the rod lies over both filled circles from centre to centre.
  checks.check_point(draw_frame_region.step(8));
  draw_line(graphics, pivot, bob, dark_grey);
}

// The trailing blanks cover the end of a longer number printed earlier.
void AmplitudeReadout::show_clamp() {
  print_at_readout(".55      ");
}

void AmplitudeReadout::blank() {
  // Blanks columns 6 to 16, so from then on show pads its number at least as far as column 16.
  print_at_readout(std::string(11, ' '));
}

void AmplitudeReadout::show(double A) {
  checks_.check_point(readout_region.step(1));
  display_.text.set_text_colour(yellow);
  checks_.check_point(readout_region.step(2));
  display_.text.locate_text(readout_row, readout_column);
  checks_.check_point(readout_region.step(3));
  const std::size_t length = print_number_line(display_.text, to_single(A));
  // A shorter text than an earlier one would leave that one's last glyphs
  // standing, showing digits that are not A: blank them, keeping the strip.
  const int end_column = readout_column + static_cast<int>(length) - 1;
  // Raised before the comparison, so a number longer than all before it sets the mark to its own
  // end and prints no blanks.
  reach(end_column);
  // A five-character number ends at column 10; with the mark at 16, six blanks go into columns 11
  // to 16.
  if (furthest_column_ > end_column) {
    checks_.check_point(readout_region.step(4));
    display_.text.locate_text(readout_row, static_cast<std::int16_t>(end_column + 1));
    checks_.check_point(readout_region.step(5));
    display_.text.print_line(
        std::string(static_cast<std::size_t>(furthest_column_ - end_column), ' '));
  }
}

void AmplitudeReadout::print_at_readout(std::string_view text) {
  checks_.check_point(readout_region.step(6));
  display_.text.locate_text(readout_row, readout_column);
  checks_.check_point(readout_region.step(7));
  display_.text.print_line(text);
  reach(readout_column + static_cast<int>(text.size()) - 1);
}

// The mark only moves right, even when blanks have covered the old text, so the strip that show
// pads does not shrink.
void AmplitudeReadout::reach(int column) {
  furthest_column_ = std::max(furthest_column_, column);
}

}  // namespace vp
