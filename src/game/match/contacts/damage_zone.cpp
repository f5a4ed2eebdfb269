/*
 * Deals repeated damage to the local player on a countdown that Activate starts and Update runs
 * down. Both set the timer before calling DealDamage.
 */
#include "game/match/contacts/damage_zone.h"

#include "game/match/player/damage_intake.h"
#include "game/match/player/hit_kind.h"
#include "game/match/player/player_controller.h"

namespace quenzo {

QUENZO_REGISTER(DamageZone);

void DamageZone::Describe(Schema<DamageZone>& schema) {
  schema.Field("damage", &DamageZone::damage).Field("interval", &DamageZone::interval);
}

void DamageZone::Activate() {
  active = true;
  timer = interval;
  DealDamage();
}

void DamageZone::Update() {
  if (!active) return;
  if (!PlayerController::Local()) {
    // Switching off here means a player who appears later is not hurt until Activate is called
    // again.
    active = false;
    return;
  }
  timer -= Time::deltaTime();
  if (timer > 0) return;
  // The wait restarts in full, so a long frame costs one hit, not several.
  timer = interval;
  DealDamage();
}

// The surroundings hurt: nobody gets the credit.
void DamageZone::DealDamage() {
  const Ref<PlayerController> player = PlayerController::Local();
  if (!player) return;
  player->damageIntake->ReceiveDamage(damage, HitKind::Suicide, 0, Vector3::zero, 0, "");
}

}  // namespace quenzo
