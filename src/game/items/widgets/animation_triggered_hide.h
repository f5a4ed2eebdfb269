#pragma once

#include <string>

#include "engine/scene/scene.h"

namespace quenzo {

// Hides a part for a moment whenever its object's clip begins: the rocket in a launcher that has just fired, say.
class AnimationTriggeredHide : public ScriptBehaviour {
 public:
  static void Describe(Schema<AnimationTriggeredHide>& schema);

 private:
  void Update() override;
  void ShowAgain() { hiddenPart->SetActive(true); }

  std::string clipName;
  float delay = 0;  // Seconds.
  Ref<GameObject> hiddenPart;
  bool triggered = false;
};

}  // namespace quenzo
