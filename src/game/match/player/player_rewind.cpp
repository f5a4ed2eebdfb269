/*
 * Keeps a trail of where a living player stood and looked, and on a rewind puts body and camera
 * back at its oldest spot.
 */
#include "game/match/player/player_rewind.h"

#include "engine/render/camera.h"
#include "game/match/player/player_controller.h"
#include "game/match/player/player_statuses.h"
#include "game/match/player/player_vitals.h"
#include "game/match/player/weapon_scope.h"

namespace quenzo {

namespace {

// A player this low has fallen out of the map, or is parked.
constexpr float kBelowTheWorld = -5000;

}  // namespace

QUENZO_REGISTER(PlayerRewind);

void PlayerRewind::Describe(Schema<PlayerRewind>& schema) {
  schema.Required("player", &PlayerRewind::player);
}

// Death empties the trail, so a rewind cannot reach back into an earlier life.
void PlayerRewind::RecordPositionHistory() {
  const Ref<Transform> body = player->myTransform;
  if (player->get_IsDead() || player->vitals->health <= 0 || body->position().y < kBelowTheWorld)
    return rewindTrail.Clear();
  rewindTrail.Record({body->position(), body->rotation(), player->playerCamera->transform()->rotation()}, Time::time());
}

void PlayerRewind::Rewind() {
  if (rewindTrail.IsEmpty()) return;
  rewindPending = true;
  // This refers into the trail, so the trail is cleared only after the last use of it.
  const RewindTrail::Spot& oldest = rewindTrail.Oldest();
  player->myTransform->set_position(oldest.position);
  player->myTransform->set_rotation(oldest.rotation);
  player->playerCamera->transform()->set_rotation(oldest.cameraRotation);
  StartCoroutine(&PlayerRewind::OpenViewAfterRewind);
  rewindTrail.Clear();
  player->statuses->ApplyStatusRpc(StatusKind::Rewound, 0);
}

// The view springs open from a pinhole.
Routine PlayerRewind::OpenViewAfterRewind() {
  constexpr float kStiffness = 10;
  constexpr float kLeastSpeed = 10;
  const Ref<WeaponScope> scope = player->scope;
  const Ref<Camera> camera = player->playerCamera;
  for (float angle = 1; angle < scope->get_ViewFieldOfView() && !scope->IsZoomed();) {
    camera->fieldOfView = angle;
    co_await NextFrame();
    // The speed falls as the gap closes: from 1 towards 60 it starts at 59 * 10 + 10 = 600 degrees
    // a second. The least speed keeps the angle from creeping up on its target without reaching
    // it.
    angle += Time::deltaTime() * ((scope->get_ViewFieldOfView() - angle) * kStiffness + kLeastSpeed);
  }
  // Sets the exact angle, which the last step may have overshot; a zoomed scope keeps its own.
  if (!scope->IsZoomed()) camera->fieldOfView = scope->get_ViewFieldOfView();
}

}  // namespace quenzo
