#include "engine/render/camera.h"
#include "game/match/player/player_controller.h"

namespace quenzo {

namespace {

constexpr float kSampleInterval = 0.3f;
// A player this low has fallen out of the map, or is parked.
constexpr float kBelowTheWorld = -5000;

}  // namespace

void PlayerController::ResetPositionHistory() {
  trailFull = false;
  trailIndex = 0;
  trailNextTime = 0;
}

void PlayerController::RecordPositionHistory() {
  if (isDead || health <= 0 || myTransform->position().y < kBelowTheWorld) return ResetPositionHistory();
  if (trailNextTime >= Time::time()) return;
  trailPositions[trailIndex] = myTransform->position();
  trailRotations[trailIndex] = myTransform->rotation();
  trailCameraRotations[trailIndex] = playerCamera->transform()->rotation();
  trailIndex = (trailIndex + 1) % kTrailLength;
  if (trailIndex == 0) trailFull = true;
  trailNextTime = Time::time() + kSampleInterval;
}

void PlayerController::Rewind() {
  if (!trailFull && trailIndex == 0) return;
  rewindPending = true;
  const int oldest = trailFull ? trailIndex : 0;
  myTransform->set_position(trailPositions[oldest]);
  myTransform->set_rotation(trailRotations[oldest]);
  playerCamera->transform()->set_rotation(trailCameraRotations[oldest]);
  StartCoroutine(&PlayerController::RewindRoutine);
  ResetPositionHistory();
  ApplyStatusRpc(StatusKind::Rewound, 0);
}

}  // namespace quenzo
