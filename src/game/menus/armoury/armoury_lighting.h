#pragma once

#include <optional>

#include "engine/base/color.h"
#include "engine/scene/scene.h"

namespace quenzo {

class LobbyHub;

// The armoury's light while it is shown: an ambient colour of its own and no fog, the scene's saved when it shows and
// given back when it hides; and the scene's lights kept off the armoury's layers, which only its own lights light.
class ArmouryLighting : public ScriptBehaviour {
 public:
  static void Describe(Schema<ArmouryLighting>& schema);

  // The scene's own lights leave the armoury's layers to the armoury's lights.
  void KeepSceneLightsOff();
  // Saves the scene's ambient light and fog and puts the armoury's in their place.
  void Apply();
  void Restore();

 private:
  Ref<LobbyHub> hub;
  std::optional<Color> savedAmbientLight;
  std::optional<bool> savedFog;
};

}  // namespace quenzo
