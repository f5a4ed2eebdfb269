/*
 * Sets the x and y scale to 0.89 once, at start, when the ratio exceeds 1.5; otherwise leaves the
 * scale alone.
 */
#include "game/core/components/wide_screen_scale.h"

#include "game/core/definitions/device_screen.h"

namespace quenzo {
namespace {

constexpr float kWideAspect = 1.5f;
constexpr float kWideScale = 0.89f;

}  // namespace

QUENZO_REGISTER(WideScreenScale);

void WideScreenScale::Start() {
  if (DeviceScreen::get_AspectRatio() > kWideAspect) transform()->set_localScale({kWideScale, kWideScale, 1});
}

}  // namespace quenzo
