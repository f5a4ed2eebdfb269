/*
 * Turns one position sample per frame into the step taken, a windowed average speed and a
 * standstill timer; the first sample only sets the starting point.
 */
#include "game/progression/pets/pet_motion.h"

#include "engine/scene/game_time.h"

namespace quenzo {
namespace {

constexpr float kSpeedWindowSeconds = 0.1f;
constexpr float kMovedThreshold = 0.01f;

}  // namespace

void PetMotion::Measure(Vector3 position, float boredDelay) {
  if (lastPosition) {
    const float moved = Vector3::Distance(*lastPosition, position);
    movedThisFrame = moved;
    speedWindowDistance += moved;
    speedWindowTime += Time::deltaTime();
    // Steps totalling 0.5 over 0.1 s give 5; between windows the last average stands.
    if (speedWindowTime >= kSpeedWindowSeconds) {
      averageSpeed = speedWindowDistance / speedWindowTime;
      speedWindowDistance = 0;
      speedWindowTime = 0;
    }
  }
  lastPosition = position;
  // Steps up to the threshold count as standing, so slight jitter does not restart the timer.
  idleTime = movedThisFrame <= kMovedThreshold ? idleTime + Time::deltaTime() : 0;
  bored = idleTime >= boredDelay;
}

bool PetMotion::IsMoving() const {
  return movedThisFrame > kMovedThreshold;
}

}  // namespace quenzo
