/*
 * Shows a weapon's muzzle flash for a short time and, for a bouncing beam, draws its path one
 * segment after another. Play lights the flash and sets the timer that Update runs down; the beam
 * goes on in a coroutine of its own.
 */
#include "game/match/weapons/shot_flash.h"

#include "game/items/inventory/item_manager.h"
#include "game/items/inventory/item_resources.h"
#include "game/items/weapons/item_prefab.h"
#include "game/items/weapons/weapon_names.h"
#include "game/match/player/damage_dealer.h"
#include "game/match/player/player_controller.h"

namespace quenzo {

QUENZO_REGISTER(ShotFlash);

void ShotFlash::Describe(Schema<ShotFlash>& schema) {
  schema.Field("flashObject", &ShotFlash::flashObject).Field("flashDuration", &ShotFlash::flashDuration);
}

void ShotFlash::Start() {
  if (!flashObject) {
    const auto point = transform()->Find(fmt::format("{}/{}", WeaponNames::kMuzzle, WeaponNames::kFlashPoint));
    if (point) flashObject = point->gameObject();
  }
  // Play may have come before Start; a flash that is already running is left on.
  if (flashTimer <= 0) ItemResources::SetFirstChildActive(flashObject, false);
}

void ShotFlash::Update() {
  if (flashTimer <= 0) return;
  flashTimer -= Time::deltaTime();
  if (flashTimer <= 0) ItemResources::SetFirstChildActive(flashObject, false);
}

void ShotFlash::Play(Ref<PlayerController> player) {
  if (!gameObject()->activeInHierarchy()) return;
  ItemResources::SetFirstChildActive(flashObject, true);
  flashTimer = flashDuration;
  const Ref<ItemPrefab> weapon = GetComponent<ItemPrefab>();
  if (weapon && weapon->firesBouncingBeam && flashObject) StartCoroutine(ReplayRoutine(player, weapon));
}

Routine ShotFlash::ReplayRoutine(Ref<PlayerController> player, Ref<ItemPrefab> weapon) {
  Ray ray(flashObject->transform()->position(), transform()->forward());
  // The player may vanish during a wait, so it is tested again before each segment.
  for (int segment = 0; segment < weapon->pierceCount && player; ++segment) {
    // A beam of one segment passes through everything.
    const RayHitsInfo path = player->damageDealer->CollectRayHits(ray, weapon->pierceCount == 1);
    ItemResources::SpawnBeamEffect(weapon->piercingEffectName, ray.origin, ray.direction, path.obstacleDistance);
    // A segment that met no obstacle has nothing to bounce off, so the path ends there.
    if (!path.obstacleHit) break;
    ray = path.reflectedRay;
    // The wait grows along the path: 0 after the first segment, 0.05 seconds after the second, 0.1
    // after the third.
    co_await WaitForSeconds(static_cast<float>(segment) * RayHitsInfo::kSegmentDelay);
  }
}

}  // namespace quenzo
