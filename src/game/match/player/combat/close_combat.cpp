// The shots that reach what is near: sweeps, melee strikes and strikes on the ground.
#include <algorithm>

#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "game/core/util/common_utils.h"
#include "game/items/weapons/item_prefab.h"
#include "game/match/player/combat/combat_support.h"
#include "game/match/player/damage_dealer.h"
#include "game/match/player/player_controller.h"
#include "game/match/player/player_support.h"
#include "game/match/player/weapon_firing.h"
#include "game/match/setup/target_scan.h"

namespace quenzo {

using namespace combat_support;
using namespace player_support;

// Compares squares, so no root is taken: with radius 3, a target at exactly 3 gives 9 >= 9 and is
// left out. The angle is measured from this object's forward, whereas CastAhead looks along the
// camera.
std::vector<WeaponFiring::NearbyTarget> WeaponFiring::TargetsWithin(float radius) {
  std::vector<NearbyTarget> found;
  for (const Ref<Transform>& target : TargetScan::EnumerateTargets(player)) {
    const Vector3 offset = target->position() - player->myTransform->position();
    if (offset.sqrMagnitude() >= radius * radius) continue;
    found.push_back({target->gameObject(), offset.sqrMagnitude(), Vector3::Angle(transform()->forward(), offset)});
  }
  return found;
}

bool WeaponFiring::CastAhead(float range, RaycastHit& hit) const {
  const Ref<Transform> view = player->playerCamera->transform();
  return Physics::Raycast(view->position(), view->forward(), hit, range, PlayerController::HitLayerMask());
}

// Hits what is under the crosshair, then all else in the cone, and last the ring of a weapon that splashes.
void WeaponFiring::FireSweep(Ref<ItemPrefab> weapon) {
  SendShotRpc(true, BarrelOf(*weapon));
  // Stays null when the ray misses, and then the loops below skip nobody.
  Ref<GameObject> struck;
  if (RaycastHit hit; CastAhead(weapon->closeRange, hit)) {
    struck = DamageDealer::StruckObject(hit);
    // The distance is squared to match `sqrDistance`, which ComputeDamage sets against the square
    // of `closeRange`.
    player->damageDealer->HitObject(weapon, struck, false, hit.distance * hit.distance, 1);
    if (StopsShots(struck)) return;
  }

  for (const NearbyTarget& target : TargetsWithin(weapon->closeRange)) {
    // What the ray struck has had its hit already. A target at exactly `closeAngle` is outside the
    // cone.
    if (target.object == struck || target.angle >= weapon->closeAngle) continue;
    player->damageDealer->HitObject(weapon, target.object, false, target.sqrDistance, 1);
  }
  if (weapon->isEvenSweep || weapon->isFadingSweep) return;
  // The ring ignores the angle, so a target already hit in the cone takes a second hit here,
  // scaled by `closeSplashFactor`.
  for (const NearbyTarget& target : TargetsWithin(weapon->closeSplashRange)) {
    if (target.object != struck)
      player->damageDealer->HitObject(weapon, target.object, false, 0, weapon->closeSplashFactor);
  }
}

// The moment in the swing when the blow lands: a clip of 1.2 s with `animTiming` 0.5 gives 0.6 s.
float WeaponFiring::GetSwingDelay(const Ref<ItemPrefab>& weapon) {
  return ClipLength(AnimationOf(weapon), ShotClip(*weapon, 1)) * weapon->animTiming;
}

Routine WeaponFiring::CreateAreaStrikeRoutine(Ref<ItemPrefab> weapon) {
  SendShotRpc(false, BarrelOf(*weapon));
  co_await WaitForSeconds(GetSwingDelay(weapon));
  // The weapon can be gone after the wait. Targets are gathered only now, so whoever has left the
  // range by this moment is not hit.
  if (!weapon) co_return;
  player->AttachNamedEffect(CommonUtils::GetCleanName(weapon));
  for (const NearbyTarget& target : TargetsWithin(weapon->falloffRange)) {
    player->damageDealer->HitObject(weapon, target.object, false, target.sqrDistance, 1);
  }
}

// Lands on what is under the crosshair, or else on the nearest target in the cone.
Routine WeaponFiring::CreateDelayedStrikeRoutine(Ref<ItemPrefab> weapon) {
  // Sent before the wait, so that the others see the swing begin and not just its end.
  SendShotRpc(false, BarrelOf(*weapon));
  co_await WaitForSeconds(GetSwingDelay(weapon));
  if (!weapon) co_return;
  // Anything the ray meets within range uses up the strike, even an object that takes no damage;
  // the cone is tried only when the ray meets nothing.
  if (RaycastHit hit; CastAhead(weapon->closeRange, hit)) {
    player->damageDealer->HandleRayHit(weapon, hit);
    co_return;
  }

  std::vector<NearbyTarget> targets = TargetsWithin(weapon->closeRange);
  std::erase_if(targets, [&](const NearbyTarget& target) { return target.angle >= weapon->closeAngle; });
  if (targets.empty()) co_return;
  // The distance term is 0, so the nearest target takes the blow without any loss for distance.
  player->damageDealer->HitObject(weapon, std::ranges::min(targets, {}, &NearbyTarget::sqrDistance).object, false, 0,
                                  1);
}

}  // namespace quenzo
