#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "base/check_point.h"
#include "display/display.h"
#include "sim/pendulum.h"

namespace vp {

// The pivot's radius in world units, as the single-precision value handed to drawing.
inline constexpr float pivot_radius = 0.02f;

// One line of a fixed screen text: where, in which colour, what.
struct ScreenLine {
  std::int16_t row;
  Colour colour;
  std::string_view text;
};

// Prints the lines in order from one column, setting the text colour only
// when it changes from the one before (colour is the one in force). Row 0 of
// the region's table steps is left to the caller.
void print_screen_lines(Display& display, CheckPoints& checks, CodeRegion region,
                        std::span<const ScreenLine> lines, std::int16_t column,
                        std::int16_t colour);

// Light-blue screen, black picture area framed in yellow, then cleared.
void set_up_screen_frame(Display& display, CheckPoints& checks);

// The key help and the " A =" label left of the picture, printed once.
void print_side_panel(Display& display, CheckPoints& checks);

// Pivot, bob and rod at the current state; nothing is erased.
void draw_frame(Display& display, CheckPoints& checks, const Pendulum& pendulum, double bob_radius);

// The readout of A at row 3, column 6. Everything written there goes through
// it, so that a shorter readout can wipe the glyphs a longer earlier text left
// behind while the strip of black cells keeps its extent.
class AmplitudeReadout {
 public:
  AmplitudeReadout(Display& display, CheckPoints& checks) : display_(display), checks_(checks) {}

  void show_clamp();    // ".55      "
  void blank();         // eleven blanks, after the picture is cleared
  void show(double A);  // the value in single precision, stale tail blanked

 private:
  void print_at_readout(std::string_view text);
  void reach(int column);

  Display& display_;
  CheckPoints& checks_;
  int furthest_column_ = 0;  // the last column any text of the readout reached
};

}  // namespace vp
