/*
 * Carries the local player from this pad to its partner's exit, turns the body to suit and plays
 * the sound for everyone. Start must have run on both pads before a player walks in, since each
 * finds its own exit point there.
 */
#include "game/match/maps/teleporter.h"

#include "engine/physics/collider.h"
#include "game/match/network/player_state_sync.h"
#include "game/match/player/player_controller.h"
#include "game/match/player/player_cues.h"

namespace quenzo {

QUENZO_REGISTER(Teleporter);

void Teleporter::Describe(Schema<Teleporter>& schema) {
  schema.Required("partner", &Teleporter::partner);
}

void Teleporter::Start() {
  exitPoint = transform()->GetChild(0);
}

// For yaws from 0 to 360 the result lies from -180 up to, but not including, 180. From 350 to 80,
// 80 becomes 440, and 440 - 350 - 180 = -90.
float Teleporter::TurnBetween(float a, float b) {
  if (b < a) b += 360;
  return b - a - 180;
}

void Teleporter::OnTriggerEnter(Ref<Collider> other) {
  if (!other || other->gameObject()->name() != kPlayerColliderName) return;
  const Ref<Transform> parent = other->transform()->parent();
  const Ref<PlayerController> controller = PlayerController::Local();
  // Another player's body has the same collider name, so the parent must also be the local
  // player's transform.
  if (!parent || !controller || parent != controller->myTransform) return;
  const Ref<Transform> body = controller->myTransform;
  body->set_position(partner->exitPoint->position());
  if (controller->stateSync) controller->stateSync->snapRequested = true;
  const float turn = TurnBetween(exitPoint->rotation().eulerAngles().y, partner->exitPoint->rotation().eulerAngles().y);
  body->Rotate(Vector3(0, turn, 0));
  controller->cues->PlayTeleportSoundEverywhere();
}

}  // namespace quenzo
