#pragma once

#include <array>

#include "engine/base/math.h"

namespace quenzo {

// Where the player stood over the last few seconds, a spot every 0.3 s, for the gadget that takes him back to the
// oldest of them.
class RewindTrail {
 public:
  struct Spot {
    Vector3 position;
    Quaternion rotation;
    Quaternion cameraRotation;  // The view pitches apart from the body.
  };

  static constexpr int kLength = 10;
  static constexpr float kSampleInterval = 0.3f;

  // Keeps the spot unless the last one was kept less than an interval before `now`; the oldest gives way.
  void Record(const Spot& spot, float now);
  void Clear();
  bool IsEmpty() const { return !full && next == 0; }
  // Only on a trail that is not empty.
  const Spot& Oldest() const { return spots[full ? next : 0]; }

 private:
  std::array<Spot, kLength> spots;
  bool full = false;
  int next = 0;  // Where the next spot goes.
  float nextTime = 0;
};

}  // namespace quenzo
