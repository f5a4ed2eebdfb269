#pragma once

#include <vector>

#include "engine/scene/scene.h"

namespace quenzo {

// Puts its object back as it started, and then sends it the message "Reset".
class TransformResetter : public ScriptBehaviour {
 public:
  static void Describe(Schema<TransformResetter>& schema);

  Routine DelayedReset(float delay);

 private:
  void Start() override;

  std::vector<Ref<Transform>> startChildren;
  Vector3 startPosition;
  Quaternion startRotation;
};

}  // namespace quenzo
