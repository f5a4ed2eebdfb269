#pragma once

#include <vector>

#include "engine/base/math.h"
#include "engine/physics/collision.h"

namespace quenzo {

// What a beam passes through, and where it is stopped.
struct RayHitsInfo {
  static constexpr float kBeamLength = 150;
  // Seconds between the segments of a bouncing beam.
  static constexpr float kSegmentDelay = 0.05f;

  std::vector<RaycastHit> hits;  // Nearest first.
  bool obstacleHit = false;
  float obstacleDistance = kBeamLength;
  Ray reflectedRay;
};

// Where a ray struck, for the sparks and the hole that show it.
struct ShotImpact {
  bool characterHit = false;
  Vector3 position;
  Quaternion rotation;
};

}  // namespace quenzo
