// The shots that travel: rays, beams and projectiles. They run on the shooter's device only.
#include <algorithm>
#include <optional>

#include "engine/base/random.h"
#include "engine/net/network_view.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "game/core/definitions/device_screen.h"
#include "game/core/util/common_utils.h"
#include "game/items/inventory/item_manager.h"
#include "game/items/inventory/item_resources.h"
#include "game/items/weapons/item_prefab.h"
#include "game/match/player/damage_dealer.h"
#include "game/match/player/grenade_thrower.h"
#include "game/match/player/held_item.h"
#include "game/match/player/player_controller.h"
#include "game/match/player/weapon_firing.h"
#include "game/match/projectiles/projectile_pool.h"
#include "game/match/projectiles/weapon_projectile.h"
#include "game/match/weapons/beam_effect.h"
#include "game/match/weapons/shot_flash.h"
#include "game/match/weapons/target_tags.h"
#include "game/match/weapons/tracer.h"
#include "game/progression/appearance/equipped_items.h"

namespace quenzo {

namespace {

// Turns one pull of the trigger into hits, beams or projectiles. Fire picks a single path by the
// weapon's flags: rays and beams find their hits at once and hand them to damageDealer, while a
// burst sends out pooled projectiles over time. Ray and beam paths aim through AimWithSpread, and
// messages for the other devices go out from the firing paths themselves. LaunchTracer and
// ShowPiercingBeam also run on receiving devices, so they must not deal damage. barrelBeams keeps
// one beam for each barrel from shot to shot.
constexpr float kRayLength = 100;
constexpr float kLongRayLength = 250;
constexpr float kPelletRayLength = 30;
constexpr float kTracerAim = 200;
// Keeps a bullet hole from flickering in its wall.
constexpr float kImpactLift = 0.001f;
constexpr float kLaunchGap = 0.2f;

// Long range is tested first, so a scatter weapon that is also long-range reaches 250 rather than
// 30.
float RayLength(const ItemPrefab& weapon) {
  if (weapon.isLongRange) return kLongRayLength;
  return weapon.isScatterWeapon ? kPelletRayLength : kRayLength;
}

// Pixels from the middle of the screen, within a box of that size.
float Scatter(float size) {
  // The draw is in whole pixels and half the size is taken off to centre it: a size of 40 gives
  // offsets between -20 and 20.
  return static_cast<float>(Random::Range(0, Mathf::RoundToInt(size))) - size / 2;
}

bool IsCharacter(const Ref<GameObject>& root) {
  return root->CompareTag(TargetTags::kEnemy) || root->CompareTag(TargetTags::kPlayer) ||
         root->CompareTag(TargetTags::kPet);
}

// An empty result means that no mark is left; FireRay still passes the hit on for damage. The tag
// that lets shots through is read from the collider's own object, but whether a character was
// struck is read from the root, since a collider may sit on a limb.
std::optional<ShotImpact> ImpactOf(const RaycastHit& hit) {
  const Ref<GameObject> object = hit.collider->gameObject();
  if (object->CompareTag(TargetTags::kPassThrough) || object->name() == TargetTags::kNoImpactName) return {};
  return ShotImpact{IsCharacter(hit.transform->root()->gameObject()), hit.point + hit.normal * kImpactLift,
                    Quaternion::FromToRotation(Vector3::up, hit.normal)};
}

}  // namespace

// The order of the tests matters, as the first flag that matches wins: a weapon marked both blast
// and projectile makes an area strike. While a throw is under way, nothing is fired.
void WeaponFiring::Fire() {
  const Ref<ItemPrefab> weapon = player->heldItem->ActiveWeapon();
  if (player->thrower->IsThrowing() || !weapon) return;
  if (weapon->isBurstLauncher) {
    StartCoroutine(&WeaponFiring::CreateBurstRoutine);
  } else if (weapon->firesBouncingBeam || weapon->firesBeamThroughAll) {
    FirePiercing(weapon);
  } else if (weapon->isEvenSweep || weapon->isFadingSweep || weapon->isSplashSweep) {
    FireSweep(weapon);
  } else if (weapon->isBlastWeapon) {
    StartCoroutine(CreateAreaStrikeRoutine(weapon));
  } else if (weapon->isProjectileWeapon) {
    StartCoroutine(CreateDelayedStrikeRoutine(weapon));
  } else {
    FireRay(weapon);
  }
}

// The spread is a box in screen pixels around the centre. A scale of 2, a current spread of 10 and
// a screen factor of 1.5 make it 30 wide, so a shot strays up to 15 to either side.
Ray WeaponFiring::AimWithSpread(const ItemPrefab& weapon) const {
  const Vector2 box = weapon.spreadScale * (weapon.currentSpread * DeviceScreen::get_ScreenScaleFactor());
  const float x = static_cast<float>(Screen::width()) / 2 + Scatter(box.x);
  const float y = static_cast<float>(Screen::height()) / 2 + Scatter(box.y);
  return player->playerCamera->ScreenPointToRay({x, y, 0});
}

int WeaponFiring::BarrelOf(const ItemPrefab& weapon) const {
  return weapon.alternatesMuzzle ? barrelIndex : 0;
}

// barrelIndex counts from 1 and the list from 0, hence the subtraction. Other weapons use their
// flash object and, failing that, the held item's flash point. The result can be null, and callers
// test for it.
Ref<Transform> WeaponFiring::MuzzleOf(const ItemPrefab& weapon) const {
  if (weapon.alternatesMuzzle) return At(weapon.muzzlePoints, barrelIndex - 1);
  const Ref<ShotFlash> flash = weapon.GetComponent<ShotFlash>();
  return flash && flash->flashObject ? flash->flashObject->transform() : player->heldItem->muzzleFlashPoint;
}

void WeaponFiring::FireRay(Ref<ItemPrefab> weapon) {
  std::vector<ShotImpact> impacts;
  const int pellets = weapon->isScatterWeapon ? weapon->pelletCount : 1;
  // Each pellet gets a scattered ray of its own and a tracer even if it strikes nothing; only
  // pellets that leave a mark enter impacts.
  for (int pellet = 0; pellet < pellets; ++pellet) {
    const Ray ray = AimWithSpread(*weapon);
    if (const Ref<Transform> muzzle = MuzzleOf(*weapon); muzzle && !player->sceneIsPeaceful) {
      LaunchTracer(weapon->tracerEffectId, muzzle->position(), ray.GetPoint(kTracerAim));
      weapon->AddRecoil();
    }

    RaycastHit hit;
    if (!Physics::Raycast(ray, hit, RayLength(*weapon), PlayerController::HitLayerMask())) continue;
    // A long-range hit sets off a projectile where the ray ended and adds no impact, so
    // SendImpacts receives an empty list and sends a plain shot.
    if (weapon->isLongRange) {
      const Ref<WeaponProjectile> blast = LaunchProjectile(weapon, hit.point, Quaternion::identity, 1);
      if (blast) blast->StartCoroutine(blast->ExplodeRoutine(hit.collider));
    } else if (const std::optional<ShotImpact> impact = ImpactOf(hit)) {
      SpawnHitEffect(impact->characterHit, impact->position, impact->rotation);
      impacts.push_back(*impact);
    }
    player->damageDealer->HandleRayHit(weapon, hit);
  }
  // Sent once after the loop, also when every pellet missed, so that the others still see and hear
  // the shot.
  SendImpacts(impacts, BarrelOf(*weapon));
}

void WeaponFiring::LaunchTracer(int kind, Vector3 from, Vector3 towards) {
  const Ref<GameObject> object = TracerPool::instance ? TracerPool::instance->Get(kind) : nullptr;
  // With equal points the direction would be zero, and no rotation can be made from that.
  if (!object || from == towards) return;
  object->transform()->set_rotation(Quaternion::LookRotation(towards - from));
  const Ref<Tracer> tracer = object->GetComponent<Tracer>();
  tracer->startPoint = from;
  tracer->endPoint = towards;
  tracer->Launch();
}

void WeaponFiring::FirePiercing(Ref<ItemPrefab> weapon) {
  weapon->AddRecoil();
  SendShotRpc(true, BarrelOf(*weapon));
  const Ray ray = AimWithSpread(*weapon);
  // Only the beam that goes through everything continues below; a bouncing one works out its path
  // segment by segment.
  if (!weapon->firesBeamThroughAll) return FireBouncing(weapon, ray);

  const RayHitsInfo path = player->damageDealer->CollectRayHits(ray, false);
  for (const RaycastHit& hit : path.hits)
    player->damageDealer->HandleRayHit(weapon, hit);
  ShowPiercingBeam(path.obstacleDistance);
  // The others receive only the length at which the beam stopped; hits are dealt with on this
  // device.
  if (player->isMultiplayer)
    player->networkView->RPC(&WeaponFiring::OnBeamRpc, RpcTarget::Others, path.obstacleDistance);
}

void WeaponFiring::FireBouncing(Ref<ItemPrefab> weapon, Ray ray) {
  const Ref<Transform> muzzle = MuzzleOf(*weapon);
  // The beam is drawn from the muzzle, while hits are found along the ray from the camera. From
  // the second segment on, both start at the last point of reflection.
  Vector3 start = muzzle ? muzzle->position() : ray.origin;
  for (int segment = 0; segment < weapon->pierceCount; ++segment) {
    // A beam of one segment passes through everything.
    const RayHitsInfo path = player->damageDealer->CollectRayHits(ray, weapon->pierceCount == 1);
    for (const RaycastHit& hit : path.hits)
      player->damageDealer->HandleRayHit(weapon, hit);

    const Vector3 end = ray.GetPoint(path.obstacleDistance);
    // Segments are shown one after another: the first at once, the third after twice
    // kSegmentDelay. Their hits, however, are all handled within this call.
    StartCoroutine(CreateBeamSegmentRoutine(weapon->piercingEffectName, start, end - start,
                                            Vector3::Distance(start, end),
                                            static_cast<float>(segment) * RayHitsInfo::kSegmentDelay));
    // With no obstacle there is nothing to reflect from, so the beam ends before pierceCount is
    // used up.
    if (!path.obstacleHit) return;
    ray = path.reflectedRay;
    start = end;
  }
}

Routine WeaponFiring::CreateBeamSegmentRoutine(std::string beamName, Vector3 start, Vector3 direction, float length,
                                               float delay) {
  if (delay > 0) co_await WaitForSeconds(delay);
  ItemResources::SpawnBeamEffect(beamName, start, direction, length);
}

void WeaponFiring::ShowPiercingBeam(float distance) {
  const Ref<ItemPrefab> weapon = player->heldItem->ActiveWeapon();
  if (!weapon) return;
  // A weapon with alternating muzzles shows a beam on each of them at every shot; any other weapon
  // uses slot 0 alone.
  if (!weapon->alternatesMuzzle) return ShowBeamOnBarrel(0, MuzzleOf(*weapon), distance);
  for (int index = 0; const Ref<Transform>& muzzle : weapon->muzzlePoints)
    ShowBeamOnBarrel(index++, muzzle, distance);
}

void WeaponFiring::ShowBeamOnBarrel(int index, const Ref<Transform>& muzzle, float distance) {
  if (!muzzle) return;
  // This is a reference into barrelBeams, so the assignment below fills the slot itself. While the
  // slot holds a beam, a further shot only extends it instead of spawning a second.
  Ref<BeamEffect>& beam = At(barrelBeams, index);
  if (beam) return beam->ExtendAndSetLength(distance);

  const Ref<ItemPrefab> weapon = player->heldItem->ActiveWeapon();
  const Ref<GameObject> effect = ItemResources::SpawnBeamEffect(weapon->piercingEffectName, muzzle->position(),
                                                                weapon->transform()->forward(), distance);
  beam = effect ? effect->GetComponent<BeamEffect>() : nullptr;
  if (beam) beam->Init(this, muzzle);
}

// The slot is emptied rather than erased, which keeps the other barrels at their indexes; the next
// shot on this barrel spawns a new beam.
void WeaponFiring::ForgetBeam(Ref<BeamEffect> beam) {
  std::ranges::replace(barrelBeams, beam, Ref<BeamEffect>());
}

void WeaponFiring::StopBurst() {
  // Fire starts the burst through the same method pointer, and that is how the running routine is
  // found here.
  StopCoroutine(&WeaponFiring::CreateBurstRoutine);
}

Routine WeaponFiring::CreateBurstRoutine() {
  const Ref<ItemPrefab> weapon = player->heldItem->ActiveWeapon();
  for (int shot = 0; weapon && shot < weapon->burstShotCount; ++shot) {
    // The wait comes only between shots: three shots at an interval of 0.2 leave at about 0, 0.2
    // and 0.4 seconds.
    if (shot > 0) co_await WaitForSeconds(weapon->burstInterval);
    // The weapon may have been destroyed during the wait, so it is tested again before use.
    if (!weapon) co_return;
    weapon->AddRecoil();
    SendShotRpc(true, BarrelOf(*weapon));

    const Ref<Transform> view = player->playerCamera->transform();
    const Ref<Transform> launchPoint = weapon->firstModelChild;
    // Without a model child to launch from, the projectile starts 0.2 in front of the camera. Its
    // direction is the camera's in both cases.
    const Vector3 origin = launchPoint ? launchPoint->position() : view->position() + view->forward() * kLaunchGap;
    const auto projectile =
        LaunchProjectile(weapon, origin, view->rotation(), weapon->isChargeWeapon ? releasedCharge : 1);
    // Each shot overwrites this, so after a burst it refers to the last projectile, or to null if
    // that launch failed.
    launchedProjectile = projectile ? projectile->gameObject() : nullptr;
  }
}

Ref<WeaponProjectile> WeaponFiring::LaunchProjectile(Ref<ItemPrefab> item, Vector3 position, Quaternion rotation,
                                                     float chargeReached) {
  const Ref<GameObject> object = ProjectilePool::Get();
  // The pool can come back empty-handed, so callers must be ready for null.
  if (!object) return nullptr;
  object->transform()->set_position(position);
  object->transform()->set_rotation(rotation);
  const auto projectile = object->GetComponent<WeaponProjectile>();
  // The bonus is a fraction added to one: an explosionDamage of 8 with a bonus of 0.25 gives 10.
  const float pushRadius = item->explosionDamage * (1 + EquippedItems::GetProjectileBonus());
  projectile->Launch(CommonUtils::GetCleanName(item), pushRadius, chargeReached);
  return projectile;
}

}  // namespace quenzo
