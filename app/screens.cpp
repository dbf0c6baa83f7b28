#include "app/screens.h"

#include <array>
#include <span>
#include <string_view>

#include "app/key_wait.h"
#include "display/screen_layout.h"

namespace vp {
namespace {

constexpr std::int16_t title_column = 26;
constexpr std::array<ScreenLine, 7> title_screen{{
    {5, 7, "*****************"},
    {6, 14, "Ravizu Roziriduva"},
    {7, 7, "*****************"},
    {8, 7, "by"},
    {10, 11, "Dividi Riziru"},
    {15, 7, "Software illustrating page 145:"},
    {17, 13, "Chaos and catastrophe for a vibrated pendulum"},
}};

constexpr std::int16_t closing_column = 30;
constexpr std::array<ScreenLine, 8> closing_screen_1{{
    {5, 7, "This software was designed to"},
    {6, 7, "illustrate page 145 of"},
    {8, 7, "*****************"},
    {9, 14, "Ravizu Roziriduva"},
    {10, 7, "*****************"},
    {11, 7, "by"},
    {13, 11, "Dividi Riziru"},
    {16, 3, ""},
}};
constexpr std::array<ScreenLine, 5> closing_screen_2{{
    {8, 7, "A slightly more technical account"},
    {9, 7, "can be found in Chapter 12 of"},
    {11, 11, "Devir od Idaviror Odar"},
    {12, 3, "by Dividi Riziru"},
    {13, 3, ""},
}};
// At most 45 characters from column 30, so that it stays inside the picture.
constexpr std::array<ScreenLine, 1> closing_screen_3{{
    {10, 10, "Kept running on today's desktops, 2026"},
}};

constexpr CodeRegion title_region{0x1000};
// The closing screens begin at the program's one numbered line.
constexpr CodeRegion closing_region{0x1400, 6};

void show_closing_screen(Display& display, CheckPoints& checks, unsigned screen,
                         std::span<const ScreenLine> lines) {
  const CodeRegion region{static_cast<std::uint16_t>(closing_region.first_offset + 0x100 * screen),
                          closing_region.numbered_line};
  checks.check_point(region.row_step(0, 0));
  display.graphics.clear_viewport();
  print_screen_lines(display, checks, region, lines, closing_column,
                     display.text_state.text_colour);
  wait_for_key(display, checks, region.row_step(static_cast<unsigned>(lines.size()) + 1, 0));
}

}  // namespace

void show_title_screen(Display& display, CheckPoints& checks) {
  checks.check_point(title_region.step());
  display.text.set_text_colour(11);
  checks.check_point(title_region.step());
  display.text.set_text_colour(7);
  print_screen_lines(display, checks, title_region, title_screen, title_column, 7);
  wait_for_key(display, checks, title_region.step());
}

void show_closing_screens(Display& display, CheckPoints& checks, RunControl& run) {
  show_closing_screen(display, checks, 0, closing_screen_1);
  show_closing_screen(display, checks, 1, closing_screen_2);
  show_closing_screen(display, checks, 2, closing_screen_3);
  checks.check_point(closing_region.step());
  run.end_run();
}

}  // namespace vp
