/*
 * Kills the local player once both halves of a linked pair hold the same object. Both halves write
 * to the primary: its own entries fill the first slot, and its partner's entries fill the second.
 * CheckOccupants runs after each entry that fills a slot, while an exit only empties one.
 */
#include "game/match/maps/dual_trigger_kill_zone.h"

#include "engine/physics/collider.h"
#include "game/match/player/player_controller.h"
#include "game/match/player/player_death.h"

namespace quenzo {

QUENZO_REGISTER(DualTriggerKillZone);

namespace {

bool IsLocalPlayer(const Ref<Collider>& other) {
  const Ref<PlayerController> player = PlayerController::Local();
  return other && player && other->transform() == player->myTransform;
}

}  // namespace

void DualTriggerKillZone::Describe(Schema<DualTriggerKillZone>& schema) {
  schema.Field("isPrimary", &DualTriggerKillZone::isPrimary).Field("partner", &DualTriggerKillZone::partner);
}

void DualTriggerKillZone::OnTriggerEnter(Ref<Collider> other) {
  if (!IsLocalPlayer(other)) return;
  if (isPrimary) {
    firstOccupant = other->gameObject();
    CheckOccupants(this);
  } else if (partner) {
    partner->secondOccupant = other->gameObject();
    CheckOccupants(partner);
  }
}

void DualTriggerKillZone::OnTriggerExit(Ref<Collider> other) {
  if (!IsLocalPlayer(other)) return;
  if (isPrimary) {
    firstOccupant = nullptr;
  } else if (partner) {
    partner->secondOccupant = nullptr;
  }
}

void DualTriggerKillZone::CheckOccupants(const Ref<DualTriggerKillZone>& zone) {
  // Two empty slots also compare equal, so the first must be tested for null before the
  // comparison, or its GetComponentInChildren call would run on nothing.
  if (!zone || !zone->firstOccupant || zone->firstOccupant != zone->secondOccupant) return;
  const Ref<PlayerController> player = zone->firstOccupant->GetComponentInChildren<PlayerController>(true);
  if (player) player->death->KillSelf();
}

}  // namespace quenzo
