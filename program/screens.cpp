/*
 * Shows the fixed text screens from constant tables: the title, and three closing screens that
 * finish the run. Each screen passes a check point in row 0 of its code region, prints its table
 * through print_screen_lines and waits for a key. Tables and regions must agree in size, which the
 * static assertions check at compile time.
 */
#include "program/screens.h"

#include <array>
#include <span>
#include <string_view>

#include "program/code_map.h"
#include "program/key_wait.h"
#include "program/screen_layout.h"

namespace vp {
namespace {

constexpr std::int16_t title_column = 26;
constexpr std::array<ScreenLine, 7> title_screen{{
    {5, light_grey, "*****************"},
    {6, yellow, "Ravizu Roziriduva"},
    {7, light_grey, "*****************"},
    {8, light_grey, "by"},
    {10, light_cyan, "Dividi Riziru"},
    {15, light_grey, "Software illustrating page 145:"},
    {17, light_magenta, "Chaos and catastrophe for a vibrated pendulum"},
}};

constexpr std::int16_t closing_column = 30;
constexpr std::array<ScreenLine, 8> closing_screen_1{{
    {5, light_grey, "This software was designed to"},
    {6, light_grey, "illustrate page 145 of"},
    {8, light_grey, "*****************"},
    {9, yellow, "Ravizu Roziriduva"},
    {10, light_grey, "*****************"},
    {11, light_grey, "by"},
    {13, light_cyan, "Dividi Riziru"},
    {16, cyan, ""},
}};
constexpr std::array<ScreenLine, 5> closing_screen_2{{
    {8, light_grey, "A slightly more technical account"},
    {9, light_grey, "can be found in Chapter 12 of"},
    {11, light_cyan, "Devir od Idaviror Odar"},
    {12, cyan, "by Dividi Riziru"},
    {13, cyan, ""},
}};
// At most 45 characters from column 30, so that it stays inside the picture.
constexpr std::array<ScreenLine, 1> closing_screen_3{{
    {10, light_green, "Kept running on today's desktops, 2026"},
}};

// Each screen's region: its first steps in row 0, a row a line, and the key
// wait in the row after the last line.
constexpr bool screen_fits(CodeRegion region, std::size_t lines) {
  // The title's 7 lines need 9 rows, 0 to 8; a line added to a table whose region has no row left
  // fails to compile.
  return region.rows_fit(lines + 2);
}
static_assert(screen_fits(title_region, title_screen.size()));
static_assert(screen_fits(closing_screen_regions[0], closing_screen_1.size()));
static_assert(screen_fits(closing_screen_regions[1], closing_screen_2.size()));
static_assert(screen_fits(closing_screen_regions[2], closing_screen_3.size()));

StepSite key_wait_site(CodeRegion region, std::span<const ScreenLine> lines) {
  // Lines take rows 1 to size(), so the title's wait is in row 8.
  return region.row_step(static_cast<unsigned>(lines.size()) + 1, 0);
}

void show_closing_screen(Display& display, CheckPoints& checks, CodeRegion region,
                         std::span<const ScreenLine> lines) {
  checks.check_point(region.row_step(0, 0));
  display.graphics.clear_viewport();
  // The colour last set is still in force, so it is read from the display; a wrong value could
  // leave the first line in the old colour.
  print_screen_lines(display, checks, region, lines, closing_column,
                     display.text_state.text_colour);
  wait_for_key(display, checks, key_wait_site(region, lines));
}

}  // namespace

void show_title_screen(Display& display, CheckPoints& checks) {
  checks.check_point(title_region.row_step(0, 0));
  display.text.set_text_colour(light_cyan);
  checks.check_point(title_region.row_step(0, 1));
  // The first title line is light grey and print_screen_lines is told that colour is in force, so
  // it sets none itself and relies on this call.
  display.text.set_text_colour(light_grey);
  print_screen_lines(display, checks, title_region, title_screen, title_column, light_grey);
  wait_for_key(display, checks, key_wait_site(title_region, title_screen));
}

void show_closing_screens(Display& display, CheckPoints& checks, RunControl& run) {
  show_closing_screen(display, checks, closing_screen_regions[0], closing_screen_1);
  show_closing_screen(display, checks, closing_screen_regions[1], closing_screen_2);
  show_closing_screen(display, checks, closing_screen_regions[2], closing_screen_3);
  checks.check_point(closing_end_region.step(1));
  // Must not return, as this function is declared [[noreturn]].
  run.end_run();
}

}  // namespace vp
