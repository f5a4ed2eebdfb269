/*
 * Swaps the global ambient light and fog for the armoury's and puts them back, and takes the
 * armoury's layers out of the masks of lights outside the hub. Apply and Restore work as a pair: a
 * second Apply before Restore would save the armoury's values as the scene's. The change to the
 * lights' masks is separate, and Restore does not undo it.
 */
#include "game/menus/armoury/armoury_lighting.h"

#include "engine/render/light.h"
#include "engine/render/render_settings.h"
#include "engine/scene/layers.h"
#include "game/core/definitions/interface_constants.h"
#include "game/core/definitions/layer_names.h"
#include "game/menus/armoury/lobby_hub.h"

namespace quenzo {

QUENZO_REGISTER(ArmouryLighting);

void ArmouryLighting::Describe(Schema<ArmouryLighting>& schema) {
  schema.Required("hub", &ArmouryLighting::hub);
}

void ArmouryLighting::KeepSceneLightsOff() {
  const int stage = LayerMask::NameToLayer(LayerNames::kArmoury);
  const int preview = LayerMask::NameToLayer(LayerNames::kPreview);
  for (const Ref<Light>& light : FindObjectsOfType<Light>(false)) {
    if (light->transform()->IsChildOf(hub->transform())) continue;
    // Clears one bit of the mask: for layer 9 that is bit 9, value 512. A negative index means the
    // layer does not exist, and shifting by it would be undefined.
    if (stage >= 0) light->cullingMask = light->cullingMask & ~(1 << (stage % 32));
    if (preview >= 0) light->cullingMask = light->cullingMask & ~(1 << (preview % 32));
  }
}

void ArmouryLighting::Apply() {
  savedAmbientLight = RenderSettings::ambientLight;
  savedFog = RenderSettings::fog;
  RenderSettings::ambientLight = InterfaceConstants::get_LobbyAmbientColor();
  RenderSettings::fog = false;
}

void ArmouryLighting::Restore() {
  if (savedAmbientLight) RenderSettings::ambientLight = *savedAmbientLight;
  if (savedFog) RenderSettings::fog = *savedFog;
  // With nothing saved any more, a second Restore changes nothing.
  savedAmbientLight.reset();
  savedFog.reset();
}

}  // namespace quenzo
