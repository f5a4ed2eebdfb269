#pragma once

#include "engine/scene/scene.h"

namespace quenzo {

// Keeps looking for the nearest foe of the local player that is in range and in sight, one candidate a frame.
class VisibleTargetScanner : public ScriptBehaviour {
 public:
  static void Describe(Schema<VisibleTargetScanner>& schema);

  Ref<GameObject> currentTarget;  // As of the last full pass.

 private:
  void Start() override;
  Routine ScanRoutine();
  bool CanSee(const Ref<Transform>& candidate) const;

  float range = 30;
  float scanInterval = 0.3f;
  Ref<Transform> aimPoint;  // Where the line of sight starts, if not here.
};

}  // namespace quenzo
