/*
 * Derives the screen's scale, physical size and shape from `Screen` on every call and caches
 * nothing.
 */
#include <cmath>

#include "engine/render/screen.h"
#include "engine/ui/ui_root.h"
#include "game/core/definitions/global_definitions.h"

namespace quenzo {
float GlobalDefinitions::get_ScreenScaleFactor() {
  return static_cast<float>(Screen::height()) / UIRoot::UnitsHigh();
}

float GlobalDefinitions::get_ScreenDiagonalInches() {
  // Pythagoras in pixels, then pixels to inches: 1920 by 1080 at 400 dpi gives about 2203 / 400,
  // or 5.5.
  return static_cast<float>(std::hypot(Screen::width(), Screen::height())) / Screen::dpi();
}

float GlobalDefinitions::get_AspectRatio() {
  return static_cast<float>(Screen::width()) / static_cast<float>(Screen::height());
}

}  // namespace quenzo
