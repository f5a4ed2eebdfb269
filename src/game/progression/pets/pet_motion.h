#pragma once

#include <optional>

#include "engine/scene/scene.h"

namespace quenzo {

// How a pet has been moving, a plain value in it, measured each frame from where it stands: how far it moved this
// frame, its average speed over a short window, and how long it has stood still, which makes it bored after a while.
class PetMotion {
 public:
  float movedThisFrame = 0;
  float averageSpeed = 0;
  float idleTime = 0;
  bool bored = false;

  void Measure(Vector3 position, float boredDelay);
  bool IsMoving() const;

 private:
  std::optional<Vector3> lastPosition;
  float speedWindowTime = 0;
  float speedWindowDistance = 0;
};

}  // namespace quenzo
