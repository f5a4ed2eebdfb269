/*
 * Runs a weapon change as a coroutine that lowers the old item, equips the slot's item and raises
 * it. Its progress lives in loweredDegrees, which other code reads to tell whether the weapon is
 * ready.
 */
#include "game/match/player/weapon_change.h"

#include <algorithm>

#include "engine/audio/audio_source.h"
#include "game/match/hud/hud_combat_feedback.h"
#include "game/match/hud/match_hud.h"
#include "game/match/player/held_item.h"
#include "game/match/player/player_controller.h"
#include "game/match/player/player_mounts.h"
#include "game/match/player/weapon_firing.h"
#include "game/match/player/weapon_reload.h"
#include "game/match/state/local_player_flags.h"

namespace quenzo {

QUENZO_REGISTER(WeaponChange);

namespace {

constexpr float kLoweredAngle = 40;
constexpr float kDegreesPerSecond = 300;

}  // namespace

void WeaponChange::Describe(Schema<WeaponChange>& schema) {
  schema.Required("player", &WeaponChange::player);
}

void WeaponChange::ChangeTo(int value) {
  slot = value;
  // The running change must end first, or two coroutines would move the same angle. The angle
  // itself is kept, so the new change goes on from there.
  StopCoroutine(&WeaponChange::Run);
  player->weaponFiring->StopBurst();
  StartCoroutine(&WeaponChange::Run);
  if (player->audioSource && !player->mounts->mounted) player->audioSource->Stop();
}

void WeaponChange::Finish() {
  changing = false;
  loweredDegrees = 0;
}

Routine WeaponChange::Run() {
  changing = true;
  if (player->hud) player->hud->feedback->ClearTimedPanels();
  player->reload->Cancel();

  // Empty hands, or hands that carried an object, have nothing to lower.
  const bool wasCarrying = std::exchange(LocalPlayerFlags::Current().holdsTemporaryWeapon, false);
  // Starting at the full 40 degrees skips the lowering loop. Otherwise 40 degrees at 300 a second
  // take about 0.13 seconds.
  if ((wasCarrying || !player->heldItem->model) && !player->mounts->mounted) loweredDegrees = kLoweredAngle;
  while (loweredDegrees < kLoweredAngle && !player->mounts->mounted) {
    loweredDegrees += kDegreesPerSecond * Time::deltaTime();
    co_await NextFrame();
  }

  player->heldItem->Equip(slot);

  // The carrying slot and a mount skip the raising, and Finish then sets the angle to 0 at once.
  while (loweredDegrees > 0 && slot != PlayerController::kCarryingSlot && !player->mounts->mounted) {
    loweredDegrees = std::max(0.f, loweredDegrees - kDegreesPerSecond * Time::deltaTime());
    co_await NextFrame();
  }
  Finish();
}

}  // namespace quenzo
