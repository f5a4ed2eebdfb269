/*
 * Keeps a short trail of where the player stood and, on Rewind, puts body and camera back at its
 * oldest spot. RecordPositionHistory feeds the trail and Rewind empties it, so a second rewind
 * does nothing until a new spot has been recorded. A coroutine then widens the view again.
 */
#include "engine/render/camera.h"
#include "game/match/player/player_controller.h"
#include "game/match/player/player_statuses.h"
#include "game/match/player/player_vitals.h"
#include "game/match/player/rewind_trail.h"
#include "game/match/player/weapon_scope.h"

namespace quenzo {

namespace {

// A player this low has fallen out of the map, or is parked.
constexpr float kBelowTheWorld = -5000;

}  // namespace

void RewindTrail::Record(const Spot& spot, float now) {
  if (nextTime >= now) return;
  // The array is a ring: once `next` has wrapped to 0, the slot it points at holds the oldest
  // spot. With 10 spots 0.3 s apart, that one is at least 2.7 s older than the newest.
  spots[next] = spot;
  next = (next + 1) % kLength;
  if (next == 0) full = true;
  nextTime = now + kSampleInterval;
}

void RewindTrail::Clear() {
  full = false;
  next = 0;
  nextTime = 0;
}

void PlayerController::RecordPositionHistory() {
  // Emptying the trail here keeps a rewind from crossing a death or a fall.
  if (isDead || vitals->health <= 0 || myTransform->position().y < kBelowTheWorld) return rewindTrail.Clear();
  rewindTrail.Record({myTransform->position(), myTransform->rotation(), playerCamera->transform()->rotation()},
                     Time::time());
}

void PlayerController::Rewind() {
  if (rewindTrail.IsEmpty()) return;
  rewindPending = true;
  // This refers into the trail's own array, so it is read out before anything else is recorded.
  const RewindTrail::Spot& oldest = rewindTrail.Oldest();
  myTransform->set_position(oldest.position);
  myTransform->set_rotation(oldest.rotation);
  playerCamera->transform()->set_rotation(oldest.cameraRotation);
  StartCoroutine(&PlayerController::OpenViewAfterRewind);
  rewindTrail.Clear();
  statuses->ApplyStatusRpc(StatusKind::Rewound, 0);
}

// The view springs open from a pinhole.
Routine PlayerController::OpenViewAfterRewind() {
  constexpr float kStiffness = 10;
  constexpr float kLeastSpeed = 10;
  for (float angle = 1; angle < scope->get_ViewFieldOfView() && !scope->IsZoomed();) {
    playerCamera->fieldOfView = angle;
    co_await NextFrame();
    // The speed shrinks with the gap: from 1 towards 61 it starts at 60 * 10 + 10 = 610 degrees a
    // second. The constant part makes the angle arrive instead of creeping closer for ever.
    angle += Time::deltaTime() * ((scope->get_ViewFieldOfView() - angle) * kStiffness + kLeastSpeed);
  }
  // The loop ends without writing its last angle, so the exact one is set here. A zoomed scope
  // keeps the view it has set.
  if (!scope->IsZoomed()) playerCamera->fieldOfView = scope->get_ViewFieldOfView();
}

}  // namespace quenzo
