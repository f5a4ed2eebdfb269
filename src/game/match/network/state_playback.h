#pragma once

#include <array>

#include "engine/base/enum_names.h"
#include "engine/base/math.h"

namespace quenzo {

// How a player's body moves, which his copies play as a clip: standing, on foot, in a jump, or flying under the
// effect that lets him fly. It travels as its number.
QUENZO_ENUM(MovementPose, Idle = 0, Walk = 1, Jump = 2, WalkBack = 4, WalkLeft = 5, WalkRight = 6, Fly = 7, FlyBack = 8,
            FlyLeft = 9, FlyRight = 10, Hover = 11);

// One state of a synchronised object, as its owner sent it.
struct PoseSample {
  Vector3 position;
  Quaternion rotation = Quaternion::identity;
  MovementPose characterMode = MovementPose::Idle;
  bool quietSteps = false;  // What he wears makes his steps silent.
  double time = 0;          // On the shared clock.
};

// Plays an object's last five states back on a clock of its own, a little behind the sender, so that a copy moves
// evenly however unevenly they arrive.
class StatePlayback {
 public:
  // How far to move in this frame, from 0 to 1, towards which state.
  struct Step {
    PoseSample target;
    float fraction = 1;
  };

  // Answers whether that state ended a wait.
  bool Push(const PoseSample& sample);
  // Waits until five states newer than that time have come.
  void RestartAt(double time);
  bool IsWaiting() const { return resync; }
  double get_Time() const { return playbackTime; }
  const PoseSample& Oldest() const { return buffer.back(); }

  // Both are for a playback that is not waiting. With `skipGaps`, a long silence is jumped over.
  Step Advance(float deltaTime, bool skipGaps);
  Step SnapToOldest();

 private:
  std::array<PoseSample, 5> buffer;  // Newest first.
  double playbackTime = 1.0;
  bool resync = true;
};

}  // namespace quenzo
