#pragma once

#include "engine/scene/scene.h"

namespace quenzo {

class UIWidget;

// Keeps the armoury's figure and the pet beside it within the stage that they stand on: when the two together are
// wider than the stage, the holder that carries them grows smaller until they fit, and it moves aside so that they
// stand in its middle. A figure alone stands as the stage lays it out. It fits again whenever the pet or the screen
// changes, measuring the two as they stand at rest.
class StageFit : public ScriptBehaviour {
 public:
  static void Describe(Schema<StageFit>& schema);

  Ref<Transform> holder;
  // Kept clear at each side of the stage, in the stage's own units, for a wing beat or a show-off's leap.
  float margin = 24;

 private:
  void Start() override;
  void LateUpdate() override;
  void Fit();

  Ref<UIWidget> stage;
  Ref<GameObject> fittedPet;
  int fittedWidth = 0;
  int fittedHeight = 0;
  Vector3 restScale = Vector3::one;
  Vector3 restPosition;
};

}  // namespace quenzo
