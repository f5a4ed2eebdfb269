#include "game/storage/prefs/desktop_options.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/render/display.h"
#include "engine/render/gl/window.h"
#include "engine/render/screen.h"

namespace quenzo {
namespace {

// A window started full screen by the command line, while the profile keeps a window: the options read what the window
// is, and what they choose is kept and done, both ways.
TEST(DesktopOptions, FullScreenIsReadFromTheWindowAndKeptWhenChosen) {
  if (gl::Window::IfOpen() != nullptr) GTEST_SKIP() << "the process has its window already";
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  Display::OpenWindow({.title = "Quenzo", .width = 800, .height = 600, .fullscreen = true});
  ASSERT_TRUE(Display::hasWindow());
  EXPECT_FALSE(DesktopOptions::StoredFullScreen());
  EXPECT_TRUE(DesktopOptions::IsFullScreen());

  DesktopOptions::SetFullScreen(false);
  EXPECT_FALSE(DesktopOptions::IsFullScreen());
  EXPECT_FALSE(DesktopOptions::StoredFullScreen());
  DesktopOptions::SetFullScreen(true);
  EXPECT_TRUE(DesktopOptions::IsFullScreen());
  EXPECT_TRUE(DesktopOptions::StoredFullScreen());
  // The window's own key leaves it: the options follow the window.
  gl::Window::Require().SetFullscreen(false);
  EXPECT_FALSE(DesktopOptions::IsFullScreen());
}

}  // namespace
}  // namespace quenzo
