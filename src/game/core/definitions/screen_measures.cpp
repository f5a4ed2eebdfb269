#include <cmath>

#include "engine/render/screen.h"
#include "game/core/definitions/global_definitions.h"

namespace quenzo {
namespace {

constexpr float kInterfaceHeight = 768;

}  // namespace

float GlobalDefinitions::get_ScreenScaleFactor() {
  return static_cast<float>(Screen::height()) / kInterfaceHeight;
}

float GlobalDefinitions::get_ScreenDiagonalInches() {
  return static_cast<float>(std::hypot(Screen::width(), Screen::height())) / Screen::dpi();
}

float GlobalDefinitions::get_AspectRatio() {
  return static_cast<float>(Screen::width()) / static_cast<float>(Screen::height());
}

}  // namespace quenzo
