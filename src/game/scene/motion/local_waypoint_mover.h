#pragma once

#include <vector>

#include "engine/scene/scene.h"

namespace quenzo {

class PracticeTarget;

// Steers a PracticeTarget round a loop of points. It waits while the target is down, and starts over when it bursts.
class LocalWaypointMover : public ScriptBehaviour {
 public:
  static void Describe(Schema<LocalWaypointMover>& schema);

  void ResetToStart();

 private:
  void Awake() override;
  void Update() override;

  std::vector<Vector3> waypoints;  // Offsets from where it starts.
  float speed = 2;
  float turnRate = 1;
  Ref<PracticeTarget> target;
  Vector3 startLocalPosition;
  Vector3 velocity;
  size_t waypointIndex = 0;
};

}  // namespace quenzo
