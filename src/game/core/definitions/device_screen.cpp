/*
 * Answers questions about the screen from its current size and density, and about the device from
 * its generation. The sizes are computed on each call, so they follow a change of resolution,
 * while the layout of the controls is chosen once and kept.
 */
#include "game/core/definitions/device_screen.h"

#include <cmath>

#include "engine/input/input.h"
#include "engine/render/screen.h"
#include "engine/ui/ui_root.h"
#include "game/core/platform/device_class.h"

namespace quenzo {
namespace {

// The first matching group of devices wins, and a device in none of them gets the last layout.
// Each list of positions must keep the order of HudLayout::Control, since the entries are told
// apart by index alone.
HudLayout ChooseHudLayout() {
  using enum Generation;
  // Zoom, reload, jump, fire, joystick, gadget, aim.
  if (DeviceClass::IsGeneration({Pad1, Pad2, Pad4, PadAir, PadOther})) {
    return {{{{-179, 429}, {-55, 326}, {-96, 80}, {-250, 151}, {167, 162}, {-46, 445}, {130, 270}}}};
  }
  if (DeviceClass::IsGeneration({Phone3GS, Pod3, Phone4, Pod4, Phone4S})) {
    return {{{{-174, 450}, {-67, 335}, {-104, 135}, {-283, 194}, {120, 106}, {-46, 445}, {120, 305}}}};
  }
  if (DeviceClass::IsGeneration({Phone5, Pod5, Phone5C, Phone5S})) {
    return {{{{-234, 448}, {-69, 313}, {-93, 85}, {-303, 130}, {158, 152}, {-46, 445}, {154, 337}}}};
  }
  if (DeviceClass::IsGeneration({Phone6})) {
    return {{{{-176, 431}, {-72, 343}, {-96, 83}, {-332, 182}, {160, 160}, {-46, 445}, {160, 405}}}};
  }
  if (DeviceClass::IsGeneration({Phone6Plus})) {
    return {{{{-176, 431}, {-72, 340}, {-151, 98}, {-323, 209}, {172, 160}, {-46, 445}, {179, 352}}}};
  }
  if (DeviceClass::IsGeneration({Pad3})) {
    return {{{{-212, 328}, {-47, 306}, {-66, 78}, {-194, 144}, {130, 116}, {-124, 365}, {130, 271}}}};
  }
  return {{{{-176, 431}, {-72, 340}, {-95, 79}, {-250, 150}, {172, 160}, {-46, 445}, {160, 337}}}};
}

}  // namespace

// That tablet reports the pressure of its stylus, not of fingers.
bool DeviceScreen::get_HasPressureTouch() {
  return !DeviceClass::IsGeneration({Generation::PadPro1}) && Input::touchPressureSupported;
}

const HudLayout& DeviceScreen::get_DeviceHudLayout() {
  // Built on the first call and kept until exit, so the returned reference stays valid.
  static const HudLayout layout = ChooseHudLayout();
  return layout;
}

float DeviceScreen::get_ScreenScaleFactor() {
  // A screen 1536 pixels high showing 768 units gives 2 pixels to a unit.
  return static_cast<float>(Screen::height()) / UIRoot::UnitsHigh();
}

float DeviceScreen::get_ScreenDiagonalInches() {
  // For example, 1136x640 pixels at 326 dpi have a diagonal of about 1304 pixels, or 4 inches.
  return static_cast<float>(std::hypot(Screen::width(), Screen::height())) / Screen::dpi();
}

float DeviceScreen::get_AspectRatio() {
  // Divided as floats, since whole numbers would turn 1920 / 1080 into 1 instead of about 1.78.
  return static_cast<float>(Screen::width()) / static_cast<float>(Screen::height());
}

}  // namespace quenzo
