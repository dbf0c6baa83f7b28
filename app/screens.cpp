/*
 * Shows the title screen at the start and the three closing screens at the end, each a table of
 * rows, colours and texts printed from a fixed column. A check point stands before each step here,
 * so a pending pause, break or quit is taken between steps, and the site it records is what a
 * failure report would name. Each screen then waits for a key. The closing sequence does not
 * return to its caller: it finishes by ending the run.
 */
#include "app/screens.h"

#include <array>
#include <span>
#include <string_view>

#include "app/key_wait.h"
#include "app/screen_layout.h"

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

constexpr CodeRegion title_region{0x1000};
// The closing screens begin at the program's one numbered line.
constexpr CodeRegion closing_region{0x1400, 6};

void show_closing_screen(Display& display, CheckPoints& checks, unsigned screen,
                         std::span<const ScreenLine> lines) {
  // Each screen gets its own block of 0x100 offsets: screens 0, 1 and 2 begin at 0x1400, 0x1500
  // and 0x1600. The sum is computed as unsigned, hence the cast back to 16 bits.
  const CodeRegion region{static_cast<std::uint16_t>(closing_region.first_offset + 0x100 * screen),
                          closing_region.numbered_line};
  checks.check_point(region.row_step(0, 0));
  display.graphics.clear_viewport();
  // The last argument is the text colour in force at this moment; the title screen passes the
  // light_grey it has just set.
  print_screen_lines(display, checks, region, lines, closing_column,
                     display.text_state.text_colour);
  // Row 0 belongs to the clearing, so the wait takes the row after the last line: row 9 for a
  // screen of eight lines.
  wait_for_key(display, checks, region.row_step(static_cast<unsigned>(lines.size()) + 1, 0));
}

}  // namespace

void show_title_screen(Display& display, CheckPoints& checks) {
  checks.check_point(title_region.step());
  display.text.set_text_colour(light_cyan);
  checks.check_point(title_region.step());
  display.text.set_text_colour(light_grey);
  print_screen_lines(display, checks, title_region, title_screen, title_column, light_grey);
  wait_for_key(display, checks, title_region.step());
}

void show_closing_screens(Display& display, CheckPoints& checks, RunControl& run) {
  show_closing_screen(display, checks, 0, closing_screen_1);
  show_closing_screen(display, checks, 1, closing_screen_2);
  show_closing_screen(display, checks, 2, closing_screen_3);
  checks.check_point(closing_region.step());
  // Never returns: it unwinds with RunEnded, carrying the default status of success. Nothing
  // placed after it would run.
  run.end_run();
}

}  // namespace vp
