/*
 * Reads the surface's size from ScreenSurface and passes changes on to the window and Display;
 * without a window, fullScreen() is false and setting it does nothing.
 */
#include "engine/render/screen.h"

#include "engine/render/display.h"
#include "engine/render/gl/window.h"
#include "engine/render/pipeline/screen_surface.h"

namespace quenzo {
namespace {

constexpr float kTabletHeightInches = 5.82f;

}  // namespace

int Screen::width() {
  return ScreenSurface::width;
}

int Screen::height() {
  return ScreenSurface::height;
}

// Scales with the rows: 582 rows give 100 dpi and 1164 give 200, so an inch stays the same share
// of the height.
float Screen::dpi() {
  return height() / kTabletHeightInches;
}

bool Screen::fullScreen() {
  return Display::hasWindow() && gl::Window::Require().fullscreen();
}

void Screen::set_fullScreen(bool fullScreen) {
  if (Display::hasWindow()) gl::Window::Require().SetFullscreen(fullScreen);
}

bool Screen::FitsDisplay(int width, int height) {
  return !Display::hasWindow() || gl::Window::Require().Fits(width, height);
}

void Screen::SetResolution(int width, int height, bool fullScreen) {
  set_fullScreen(fullScreen);
  Display::Resize(width, height);
}

}  // namespace quenzo
