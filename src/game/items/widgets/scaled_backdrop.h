#pragma once

#include "engine/scene/scene.h"

namespace quenzo {

class Texture;

// Draws a 16:9 picture over the screen's whole height, centred.
class ScaledBackdrop : public ScriptBehaviour {
 public:
  static void Describe(Schema<ScaledBackdrop>& schema);
  static void LoadFixedScene();

 private:
  void OnGUI() override;

  Ref<Texture> texture;
};

}  // namespace quenzo
