// The Windows build finds SDL's own Windows driver. wine gives it one even
// with no display to show a window on, so the test runs in every Windows
// build's test run.
#include <SDL.h>
#include <gtest/gtest.h>

#include <string>

#include "host/window/sdl_video.h"

namespace vp {
namespace {

TEST(WindowsVideo, IsSdlsWindowsDriver) {
  ASSERT_EQ(start_sdl_video(), "");
  EXPECT_EQ(std::string(SDL_GetCurrentVideoDriver()), "windows");
  stop_sdl_video();
}

}  // namespace
}  // namespace vp
