// The title screen, the prepared animation screen and the first frame, as the
// real program leaves them on the headless host.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "display/frame_buffer.h"
#include "testing/program_run.h"

namespace vp::testing {
namespace {

// Cells wholly inside the black picture area: columns 24..74, rows 3..23.
bool inside_picture(int row, int column) {
  return row >= 3 && row <= 23 && column >= 24 && column <= 74;
}

struct Line {
  int row, column;
  char colour;
  std::string text;
};

// The dump a screen should give: shaded cells outside the picture area, the
// lines given, blanks elsewhere inside; only the rows 1..25 of the picture
// area and the shaded surround are compared.
void expect_screen(const TextDump& dump, const std::vector<Line>& lines) {
  for (int row = 1; row <= 25; ++row) {
    std::string expected_characters, expected_colours;
    for (int column = 1; column <= 80; ++column) {
      expected_characters += inside_picture(row, column) ? ' ' : shaded;
      expected_colours += '.';
    }
    for (const Line& line : lines) {
      if (line.row != row) continue;
      expected_characters.replace(static_cast<std::size_t>(line.column - 1), line.text.size(),
                                  line.text);
      for (std::size_t i = 0; i < line.text.size(); ++i) {
        if (line.text[i] != ' ')
          expected_colours[static_cast<std::size_t>(line.column - 1) + i] = line.colour;
      }
    }
    EXPECT_EQ(dump.characters.at(static_cast<std::size_t>(row - 1)), expected_characters)
        << "row " << row;
    if (row >= 3 && row <= 23) {
      EXPECT_EQ(dump.colours.at(static_cast<std::size_t>(row - 1)).substr(23, 51),
                expected_colours.substr(23, 51))
          << "colours of row " << row;
    }
  }
}

// Cells of a dump: the text from the row and column given, and the colours
// from there (as many as are given; none, to check the text alone).
struct Cells {
  int row, column;
  std::string text;
  std::string colours = "";
};

void expect_cells(const TextDump& dump, const std::vector<Cells>& cells) {
  for (const Cells& expected : cells) {
    EXPECT_EQ(dump.text(expected.row, expected.column, static_cast<int>(expected.text.size())),
              expected.text)
        << "row " << expected.row << ", column " << expected.column;
    EXPECT_EQ(dump.colour(expected.row, expected.column, static_cast<int>(expected.colours.size())),
              expected.colours)
        << "colours of row " << expected.row << ", column " << expected.column;
  }
}

TEST(TitleScreen, ShowsItsLinesInTheFramedPictureArea) {
  const HeadlessRun run = run_headless("textdump title.txt\nscreenshot title.png\nclose\n");
  ASSERT_EQ(run.exit_status, 0) << run.errors;
  expect_screen(run.textdump("title.txt"),
                {
                    {5, 26, '7', "*****************"},
                    {6, 26, 'E', "Ravizu Roziriduva"},
                    {7, 26, '7', "*****************"},
                    {8, 26, '7', "by"},
                    {10, 26, 'B', "Dividi Riziru"},
                    {15, 26, '7', "Software illustrating page 145:"},
                    {17, 26, 'D', "Chaos and catastrophe for a vibrated pendulum"},
                });
  const Screenshot shot = run.screenshot("title.png");
  ASSERT_EQ(shot.width, 640u);
  ASSERT_EQ(shot.height, 350u);
  EXPECT_EQ(shot.at(0, 0), light_blue);  // the surround
  EXPECT_EQ(shot.at(639, 349), light_blue);
  EXPECT_EQ(shot.at(179, 16), yellow);  // the frame, corners included
  EXPECT_EQ(shot.at(596, 331), yellow);
  EXPECT_EQ(shot.at(388, 300), 0);  // black picture
  ASSERT_EQ(shot.palette.size(), 16u);
  EXPECT_EQ(shot.palette[9], (Rgb{0x55, 0x55, 0xFF}));
}

TEST(ClosingScreens, FollowEAndEndTheRunWithStatusZero) {
  const HeadlessRun run = run_headless(
      "key x y\nwait 2\nkey e\nwait 1\ntextdump one.txt\nkey q\nwait 1\ntextdump two.txt\nkey q\n"
      "wait 1\ntextdump three.txt\nkey q\n");
  ASSERT_EQ(run.exit_status, 0) << run.errors;
  EXPECT_EQ(run.transcript, "");
  expect_cells(run.textdump("one.txt"), {{5, 30, "This software was designed to"},
                                         {9, 30, "Ravizu Roziriduva", "E"},
                                         {13, 30, "Dividi Riziru"}});
  expect_cells(run.textdump("two.txt"), {{8, 30, "A slightly more technical account"},
                                         {11, 30, "Devir od Idaviror Odar"},
                                         {12, 30, "", "33"},
                                         // the first screen is gone
                                         {5, 30, std::string(29, ' ')}});
  expect_cells(run.textdump("three.txt"),
               {{10, 30, "Kept running on today's desktops, 2026", "A"}});
}

TEST(ClosingScreens, AKeyTypedAheadPassesTheFirstAtOnce) {
  // e and q arrive in one frame: e leaves the loop, q passes closing screen 1.
  const HeadlessRun run =
      run_headless("key x y\nwait 2\nkey e q\nwait 2\ntextdump two.txt\nkey q q\n");
  ASSERT_EQ(run.exit_status, 0) << run.errors;
  EXPECT_EQ(run.textdump("two.txt").text(8, 30, 33), "A slightly more technical account");
}

using PixelSet = std::set<std::pair<int, int>>;

PixelSet pixels_of(const Screenshot& shot, std::uint8_t colour, int left, int top, int right,
                   int bottom) {
  PixelSet found;
  for (int y = top; y <= bottom; ++y)
    for (int x = left; x <= right; ++x)
      if (shot.at(x, y) == colour) found.insert({x, y});
  return found;
}

TEST(FirstFrame, DrawsPivotBobAndRodAtTheStartingValues) {
  const HeadlessRun run = run_headless(
      "key x y\nwait 1\nscreenshot panel.png\nwait 1\nscreenshot frame1.png\nwait 1\n"
      "textdump frame2.txt\nclose\n");
  ASSERT_EQ(run.exit_status, 0) << run.errors;
  const Screenshot panel = run.screenshot("panel.png");
  const Screenshot frame = run.screenshot("frame1.png");

  // The rod from the pivot's centre (388, 200) to the bob's (401, 303): y-major,
  // L = 103, m = 13, x = 388 + floor((4mk + 3L) / 4L).
  PixelSet rod;
  for (int k = 0; k <= 103; ++k) rod.insert({388 + (4 * 13 * k + 3 * 103) / (4 * 103), 200 + k});
  PixelSet pivot, bob;
  for (int dy = -2; dy <= 2; ++dy) {
    const int half_width = (dy == -2 || dy == 2) ? 1 : 3;
    for (int dx = -half_width; dx <= half_width; ++dx) pivot.insert({388 + dx, 200 + dy});
  }
  for (const auto& [dx, dy] : std::vector<std::pair<int, int>>{{0, -1}, {-1, 0}, {1, 0}, {0, 1}}) {
    bob.insert({401 + dx, 303 + dy});
  }
  auto minus_rod = [&](const PixelSet& set) {
    PixelSet rest;
    for (const auto& pixel : set)
      if (!rod.contains(pixel)) rest.insert(pixel);
    return rest;
  };
  EXPECT_EQ(pixels_of(frame, 8, 180, 17, 595, 330), rod);
  EXPECT_EQ(pixels_of(frame, 9, 180, 17, 595, 330), minus_rod(pivot));
  EXPECT_EQ(pixels_of(frame, 14, 180, 17, 595, 330), minus_rod(bob));
  EXPECT_EQ(pixels_of(frame, 0, 180, 17, 595, 330).size(),
            416u * 314u - rod.size() - minus_rod(pivot).size() - minus_rod(bob).size());

  // Outside the picture area nothing changed: the readout comes at the frame's end.
  for (int y = 0; y < 350; ++y) {
    for (int x = 0; x < 640; ++x) {
      if (x < 180 || x > 595 || y < 17 || y > 330) {
        ASSERT_EQ(frame.at(x, y), panel.at(x, y)) << x << "," << y;
      }
    }
  }

  expect_cells(run.textdump("frame2.txt"), {{3, 2, " A = .25", ".E.E.EEE"},
                                            {19, 2, "Exit: e or Ctrl-Break", "C"},
                                            {9, 2, "While animation is   "},
                                            {11, 2, "A to increase A      ", "F"},
                                            {16, 2, "e to end             "}});
}

TEST(PreparedScreen, ShowsThePanelWithNoValueAndAnEmptyPicture) {
  const HeadlessRun run =
      run_headless("key x\nwait 1\ntextdump panel.txt\nscreenshot panel.png\nclose\n");
  ASSERT_EQ(run.exit_status, 0) << run.errors;
  expect_cells(run.textdump("panel.txt"), {{3, 2, " A =          "}});
  // The panel's lines stand as black strips: columns 2..22 of row 9 are glyph
  // or blank cells, columns 1 and 23 are shaded.
  const Screenshot shot = run.screenshot("panel.png");
  for (int y = 112; y <= 125; ++y) {
    EXPECT_EQ(shot.at(7, y), light_blue);
    EXPECT_EQ(shot.at(176, y), 9);
  }
  EXPECT_EQ(pixels_of(shot, 0, 180, 17, 595, 330).size(), 416u * 314u);
}

}  // namespace
}  // namespace vp::testing
