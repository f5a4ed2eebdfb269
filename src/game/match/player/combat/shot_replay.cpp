// What the other players see and hear of a shot.
#include <algorithm>
#include <ranges>
#include <span>

#include "engine/animation/animation.h"
#include "engine/animation/rig.h"
#include "engine/net/network_view.h"
#include "game/core/platform/device_class.h"
#include "game/core/util/common_utils.h"
#include "game/items/inventory/item_manager.h"
#include "game/items/weapons/item_prefab.h"
#include "game/match/player/combat/combat_support.h"
#include "game/match/player/held_item.h"
#include "game/match/player/player_controller.h"
#include "game/match/player/player_support.h"
#include "game/match/player/weapon_firing.h"
#include "game/match/weapons/shot_flash.h"
#include "game/scene/effects/effect_pools_holder.h"
#include "game/scene/effects/effect_ring.h"
#include "game/scene/effects/impact_spark_pool.h"
#include "game/scene/effects/pooled_effect.h"
#include "game/scene/effects/timed_marker_pool.h"

namespace quenzo {

using namespace combat_support;
using namespace player_support;

namespace {

// Sends a shot from the shooter's device and plays it back on the others. SendImpacts packs up to
// seven impacts into one flat list of floats, or falls back to SendShotRpc when nothing was
// struck. On the receiving side OnPelletHitsRpc first has ReplayShot play flash, clip and sound,
// then draws a mark and a tracer for each impact. Sender and receiver share the layout of seven
// floats, so the packing and the unpacking must change together. SpawnHitEffect serves the
// shooter's own screen as well.
constexpr size_t kMostSentImpacts = 7;
// On the wire an impact is whether it struck a character, its position and its Euler angles.
constexpr size_t kImpactFloats = 7;
// About the local player's middle: his body's breadth, with room for where the shooter saw him, and its height.
constexpr float kOwnBodyReach = 0.6f;
constexpr float kOwnBodyBelow = 1.2f;
constexpr float kOwnBodyAbove = 1.4f;

// A hit that lands on the local player himself, whose eyes are inside his body: its burst would fill his view.
bool IsOnLocalPlayer(Vector3 position) {
  const Ref<PlayerController> local = PlayerController::Local();
  if (!local || !local->myTransform) return false;
  const Vector3 apart = position - local->myTransform->position();
  // Breadth and height are judged apart: a hit 0.3 to the side and 1 above counts as on him, while
  // one 0.3 to the side and 1.5 above does not.
  return Vector3(apart.x, 0, apart.z).magnitude() < kOwnBodyReach && apart.y > -kOwnBodyBelow &&
         apart.y < kOwnBodyAbove;
}

}  // namespace

void WeaponFiring::EndOnCopy() {
  itemAnimationLooping = false;
  if (repeatFireRunning) StopRepeatFire();
}

// A barrel of 0 stands for a weapon that does not alternate its muzzles; barrels themselves count
// from 1.
void WeaponFiring::SendShotRpc(bool withFlash, int barrel) {
  // A saw is replayed from its start and its stop.
  if (!player->isMultiplayer || player->heldItem->ActiveWeapon()->chargeReleaseOnTrigger) return;
  player->networkView->RPC(&WeaponFiring::ReplayShot, RpcTarget::Others, withFlash, barrel);
}

// One message stands for the shot and all its pellets.
void WeaponFiring::SendImpacts(const std::vector<ShotImpact>& impacts, int barrel) {
  if (!player->isMultiplayer) return;
  // A shot that struck nothing must still be seen and heard, so it goes out as a plain shot.
  if (impacts.empty()) return SendShotRpc(true, barrel);
  std::vector<float> packed;
  // Ten impacts are cut to seven, which makes 49 floats; the other three leave no mark on the
  // receiving devices.
  for (const ShotImpact& impact : impacts | std::views::take(kMostSentImpacts)) {
    const Vector3 at = impact.position;
    const Vector3 angles = impact.rotation.eulerAngles();
    packed.insert(packed.end(), {impact.characterHit ? 1.f : 0.f, at.x, at.y, at.z, angles.x, angles.y, angles.z});
  }
  player->networkView->RPC(&WeaponFiring::OnPelletHitsRpc, RpcTarget::Others, packed, barrel);
}

void WeaponFiring::OnPelletHitsRpc(const std::vector<float>& packed, int barrel) {
  const Ref<ItemPrefab> weapon = player->heldItem->ActiveWeapon();
  if (!player->IsCalledByOwner()) return;
  ReplayShot(true, barrel);
  // Looked up after ReplayShot, which stores the barrel in barrelIndex; MuzzleOf reads that field
  // for a weapon with alternating muzzles, and would otherwise give the muzzle of an earlier shot.
  const Ref<Transform> muzzle = weapon && !player->sceneIsPeaceful ? MuzzleOf(*weapon) : nullptr;
  // The division drops an incomplete tail and the cap is applied again on receipt: 15 floats give
  // two impacts, 70 give seven.
  for (size_t i = 0; i < std::min(packed.size() / kImpactFloats, kMostSentImpacts); ++i) {
    const auto values = std::span(packed).subspan(i * kImpactFloats, kImpactFloats);
    const Vector3 position(values[1], values[2], values[3]);
    SpawnHitEffect(values[0] != 0, position, Quaternion::Euler(values[4], values[5], values[6]));
    if (muzzle) LaunchTracer(weapon->tracerEffectId, muzzle->position(), position);
  }
}

void WeaponFiring::ReceiveShotImpact(bool characterHit, Vector3 position, Quaternion rotation) {
  SpawnHitEffect(characterHit, position, rotation);
}

void WeaponFiring::OnBeamRpc(float distance) {
  // The distance comes from a peer, so it is held between 0 and the beam's full length before
  // anything is drawn.
  if (player->IsCalledByOwner()) ShowPiercingBeam(std::clamp(distance, 0.f, RayHitsInfo::kBeamLength));
}

void WeaponFiring::ReplayShot(bool withFlash, int barrel) {
  const Ref<ItemPrefab> weapon = player->heldItem->ActiveWeapon();
  if (!weapon || !player->IsCalledByOwner()) return;
  // With two muzzle points, 1 and 2 are barrels and 0 means the flash on the weapon itself. Any
  // other number plays no flash and leaves barrelIndex alone, though clip and sound still follow.
  const bool isBarrel = barrel >= 1 && barrel <= std::ssize(weapon->muzzlePoints);
  if (isBarrel) barrelIndex = barrel;

  if (withFlash && (isBarrel || barrel == 0)) {
    const Ref<Transform> holder = isBarrel ? weapon->muzzlePoints[barrel - 1] : weapon->transform();
    if (const auto flash = holder->GetComponent<ShotFlash>()) flash->Play(player);
  } else if (!withFlash && weapon->isBlastWeapon) {
    StartCoroutine(DelayedNamedEffect(CommonUtils::GetCleanName(weapon), GetSwingDelay(weapon)));
  }

  const Ref<Animation> animation = AnimationOf(weapon);
  const std::string clip = ShotClip(*weapon, barrel);
  // Rewinding makes a quick second shot show its clip from the start instead of carrying on with
  // the one under way.
  if (PlayAction(animation, clip) > 0) animation->Rewind(clip);
  player->PlaySound(weapon->get_ShotSound());
  itemAnimationLooping = false;
}

// The name is taken by value because the routine goes on after its caller has returned; a
// reference could dangle by the time the wait is over.
Routine WeaponFiring::DelayedNamedEffect(std::string effectName, float delay) {
  co_await WaitForSeconds(delay);
  player->AttachNamedEffect(effectName);
}

// A hit on a character gives a burst, any other a hole and a spark. An absent pool, or one with
// nothing free, means that mark is left out. Low-end devices draw none of them.
void WeaponFiring::SpawnHitEffect(bool characterHit, Vector3 position, Quaternion rotation) {
  if (DeviceClass::IsLowEndDevice) return;
  if (characterHit) {
    // He sees the hit by his hearts and the screen's red edge.
    if (IsOnLocalPlayer(position)) return;
    const Ref<EffectRing> ring = EffectPoolsHolder::instance ? EffectPoolsHolder::instance->ringDefault : nullptr;
    if (const auto burst = ring ? ring->NextFree() : nullptr) burst->Activate(false, position, rotation);
    return;
  }
  if (const auto hole = TimedMarkerPool::Instance ? TimedMarkerPool::Instance->NextFree() : nullptr) {
    hole->PlayAt(false, position, rotation);
  }
  if (const auto spark = ImpactSparkPool::instance ? ImpactSparkPool::instance->NextFree() : nullptr) {
    spark->PlayAt(false, position, rotation);
  }
}

}  // namespace quenzo
