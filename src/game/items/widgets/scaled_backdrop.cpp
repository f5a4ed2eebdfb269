/*
 * Draws the texture in immediate mode on every GUI pass, with its width taken from the device's
 * scale factor and its height from the screen.
 */
#include "game/items/widgets/scaled_backdrop.h"

#include "engine/render/screen.h"
#include "engine/render/texture.h"
#include "engine/ui/immediate/gui.h"
#include "game/core/definitions/device_screen.h"
#include "game/core/definitions/scene_names.h"
#include "game/core/flow/scene_loader.h"

namespace quenzo {
namespace {

constexpr float kDesignWidth = 1366;

}  // namespace

QUENZO_REGISTER(ScaledBackdrop);

void ScaledBackdrop::Describe(Schema<ScaledBackdrop>& schema) {
  schema.Required("texture", &ScaledBackdrop::texture);
}

void ScaledBackdrop::LoadFixedScene() {
  SceneLoader::get_Instance()->LoadScene(SceneNames::kMainMenu);
}

void ScaledBackdrop::OnGUI() {
  const float width = kDesignWidth * DeviceScreen::get_ScreenScaleFactor();
  // Goes negative on a narrow screen, which crops both sides equally: a factor of 1.5 gives a
  // width of 2049, so a screen 1920 wide starts at -64.5.
  const float left = (static_cast<float>(Screen::width()) - width) / 2;
  GUI::DrawTexture({left, 0, width, static_cast<float>(Screen::height())}, texture);
}

}  // namespace quenzo
