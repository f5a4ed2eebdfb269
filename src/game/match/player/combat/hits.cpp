// From "the shot reached this object" to damage: who may be hit, how hard, and what else the hit does.
#include <algorithm>

#include "engine/base/random.h"
#include "engine/net/network_view.h"
#include "engine/physics/physics.h"
#include "game/core/definitions/rules_of_play.h"
#include "game/core/util/common_utils.h"
#include "game/items/weapons/item_prefab.h"
#include "game/match/enemies/creature.h"
#include "game/match/enemies/status_effect.h"
#include "game/match/network/network_identity.h"
#include "game/match/player/combat/combat_support.h"
#include "game/match/player/hit_kind.h"
#include "game/match/player/message_feed.h"
#include "game/match/player/player_controller.h"
#include "game/match/player/player_mounts.h"
#include "game/match/player/player_statuses.h"
#include "game/match/player/player_vitals.h"
#include "game/match/player/weapon_scope.h"
#include "game/match/player_parts/player_damage_receiver.h"
#include "game/match/weapons/mount_object.h"
#include "game/match/weapons/target_tags.h"
#include "game/progression/appearance/equipped_items.h"
#include "game/progression/appearance/player_appearance.h"
#include "game/progression/levels/experience_controller.h"

namespace quenzo {

using namespace combat_support;

namespace {

// A weakening sweep shows on its victim for this long.
constexpr float kSweepStatusSeconds = 0.5f;
// Lifts a reflected beam clear of the surface that it left.
constexpr float kReflectionGap = 0.01f;

// Enemies, players and pets are known by the tag of their root, whichever part was struck;
// deployables and pass-through objects carry the tag on the struck object itself. With
// `lastStanding`, mode objects pass too.
bool LetsBeamPass(const RaycastHit& hit, bool lastStanding) {
  const Ref<GameObject> object = hit.collider->gameObject();
  const Ref<GameObject> root = hit.transform->root()->gameObject();
  if (lastStanding && object->CompareTag(TargetTags::kModeObject)) return true;
  return root->CompareTag(TargetTags::kEnemy) || root->CompareTag(TargetTags::kPlayer) ||
         root->CompareTag(TargetTags::kPet) || object->CompareTag(TargetTags::kDeployable) ||
         object->CompareTag(TargetTags::kPassThrough);
}

bool IsHead(const Ref<Collider>& collider) {
  // A sphere collider counts as a head whatever its name.
  return collider->name() == TargetTags::kHeadName || collider.As<SphereCollider>();
}

// One hit for each victim, however many of its colliders the beam crosses; the head, if that is among them.
void AddOncePerVictim(std::vector<RaycastHit>& hits, const RaycastHit& hit) {
  const Ref<GameObject> victim = PlayerController::StruckObject(hit);
  // Two colliders belong to one victim when StruckObject leads both to the same object. A head
  // replaces the earlier hit in its place in the list, so the number and order of victims stay the
  // same.
  const auto earlier = std::ranges::find(hits, victim, &PlayerController::StruckObject);
  if (earlier == hits.end()) {
    hits.push_back(hit);
  } else if (IsHead(hit.collider)) {
    *earlier = hit;
  }
}

// Null for a target that is not a player, such as a creature.
Ref<PlayerController> PlayerBehind(const Ref<IDamageable>& target) {
  const auto receiver = target.As<PlayerDamageReceiver>();
  return receiver ? receiver->player : nullptr;
}

}  // namespace

// With `raw`, every hit but the player's own parts is collected and no obstacle is reported.
// Otherwise the first thing that stops the beam ends the search and gives the ray for a
// reflection.
RayHitsInfo PlayerController::CollectRayHits(Ray ray, bool raw) const {
  RayHitsInfo info;
  for (const RaycastHit& hit : Physics::RaycastAll(ray, RayHitsInfo::kBeamLength, HitLayerMask())) {
    if (hit.transform->IsChildOf(myTransform)) continue;
    const bool accepted = raw || LetsBeamPass(hit, sessionLastStanding);
    if (accepted) AddOncePerVictim(info.hits, hit);
    // A deployable that stops shots has been accepted above, so it is recorded as a hit and also
    // ends the beam.
    if (raw || (accepted && !StopsShots(hit.collider->gameObject()))) continue;

    info.obstacleHit = true;
    info.obstacleDistance = hit.distance;
    // A beam going (1, -1, 0) onto a floor with normal (0, 1, 0) leaves as (1, 1, 0). Starting
    // exactly on the surface, it could strike the same one again.
    info.reflectedRay = Ray(hit.point + hit.normal * kReflectionGap, Vector3::Reflect(ray.direction, hit.normal));
    break;
  }
  return info;
}

Ref<GameObject> PlayerController::StruckObject(const RaycastHit& hit) {
  // Climbs from the struck part to the nearest parent that takes damage, so a limb leads to its
  // owner. Without one the struck object itself is returned, and HitObject then drops it.
  for (Ref<Transform> part = hit.transform; part; part = part->parent()) {
    if (part->GetComponent<IDamageable>()) return part->gameObject();
  }
  return hit.transform->gameObject();
}

void PlayerController::HandleRayHit(Ref<ItemPrefab> weapon, const RaycastHit& hit) {
  HitObject(weapon, StruckObject(hit), IsHead(hit.collider), 0, 1);
}

// The common path of a direct hit: check the target, settle the head shot, work out the amount,
// deal it, then queue the lasting effect. `distanceTerm` is a squared distance for sweeps and 0
// where distance is not to count.
void PlayerController::HitObject(Ref<ItemPrefab> weapon, Ref<GameObject> object, bool headShot, float distanceTerm,
                                 float factor) {
  const Ref<IDamageable> target = object->GetComponent<IDamageable>();
  if (!target || !target->CanBeHitBy(this)) return;

  if (const Ref<PlayerController> victim = PlayerBehind(target)) {
    // In the peaceful scene such a weapon only sends its message and deals no damage.
    if (sceneIsPeaceful && weapon->announcesHits) {
      return victim->feed->SendEventMessage(appearance->nickname, weapon->hitEventTerm, victim->appearance->nickname);
    }
    // A guarded head shot still lands as a body hit. With a guard chance of 0.25, about three head
    // shots in four keep their bonus.
    headShot = headShot && Random::Range(0.f, 1.f) >= victim->headShotGuardChance;
    if (weapon->isFadingSweep)
      statuses->SendStatusTo(victim->networkView->owner(), StatusKind::Pulling, kSweepStatusSeconds);
  }
  if (weapon->appliesHitEffect) ApplySlowOnHit(target, weapon->hitEffectDuration, weapon->hitEffectStrength);

  float amount = ComputeDamage(weapon, headShot, distanceTerm) * factor * get_AuraDamageFactor();
  const bool critical = weapon->critChance >= Random::Range(0, 100);
  if (critical) amount *= weapon->critMultiplier;

  // While mounted the hit goes by the mount's name, although the id sent with it is still the
  // weapon's.
  const std::string weaponName =
      mounts->mounted && mounts->current ? mounts->current->mountName : CommonUtils::GetCleanName(weapon);
  DealDamage(target, weaponName, weapon->weaponId, KindOfHit(critical, headShot), amount);
  // Comes after the critical multiplier, so a critical hit leaves a stronger effect too.
  if (weapon->appliesStatusEffect) QueueWeaponEffect(object, weapon, amount);
}

// The first match wins: a critical head shot is reported as critical, though its damage includes
// the head factor.
HitKind PlayerController::KindOfHit(bool critical, bool headShot) const {
  if (mounts->mounted) return HitKind::Mount;
  if (critical) return HitKind::Critical;
  if (headShot) return HitKind::HeadShot;
  return scope->IsZoomed() ? HitKind::Aimed : HitKind::Normal;
}

// The cases exclude each other, so blast weapons and fading sweeps get no head-shot factor.
float PlayerController::ComputeDamage(Ref<ItemPrefab> weapon, bool headShot, float distanceTerm) {
  float factor = 1;
  if (weapon->isBlastWeapon) {
    factor = RulesOfPlay::Get().BlastShare(distanceTerm, weapon->falloffRange);
  } else if (weapon->isFadingSweep) {
    // Falls with the square of the distance: at 2 with `closeRange` 4, the factor is 1 - 4 / 16 =
    // 0.75.
    factor = 1 - distanceTerm / (weapon->closeRange * weapon->closeRange);
    if (distanceTerm < weapon->closeBonusRange) factor += weapon->closeBonusFactor;
  } else if (headShot) {
    // Weapon categories count from 1 and the equipment bonuses from 0, hence the subtraction. A
    // weapon with fixed damage gets no bonus from equipment.
    factor = RulesOfPlay::Get().headShotFactor +
             (weapon->fixedDamage ? 0 : EquippedItems::GetHeadshotBonus(weapon->weaponCategory - 1));
  }
  return BaseDamage(weapon) * factor * (weapon->isChargeWeapon ? damageBoost : 1);
}

float PlayerController::BaseDamage(Ref<ItemPrefab> weapon) {
  const std::vector<float>& levels = weapon->GetStoredLevels();
  if (levels.empty()) return 0;
  // Fixed damage ignores both the player's tier and his bonuses.
  if (weapon->fixedDamage) return levels.front();
  const int tier = ExperienceController::Instance ? ExperienceController::GetTierFromLiveLevel() : 0;
  // A tier beyond the weapon's list falls back to the first level: with three levels, tier 5 uses
  // the first.
  const float damage = tier < std::ssize(levels) ? At(levels, vitals->armour.ClampToRoomTier(tier)) : levels.front();
  // The bonuses are added before multiplying: 0.1 and 0.2 give 1.3 times the damage, not 1.32.
  return damage * (1 + bonusFactor + EquippedItems::GetCategoryDamageBonus(weapon->weaponCategory - 1));
}

void PlayerController::DealDamage(Ref<IDamageable> target, const std::string& weaponName, int weaponId, HitKind hitKind,
                                  float amount) {
  // Without a network identity the attacker is given as 0.
  const int attackerId = networkIdentity ? networkIdentity->get_Id() : 0;
  target->ApplyDamage(damageComponent, hitKind, weaponId, weaponName, attackerId, amount);
}

void PlayerController::ApplySlowToObject(Ref<GameObject> target, float slowDuration, float slowFactor) {
  ApplySlowOnHit(target->GetComponent<IDamageable>(), slowDuration, slowFactor);
}

// A creature takes the slowing as a status, and a player is told through SendSlow; other targets
// are left as they are.
void PlayerController::ApplySlowOnHit(Ref<IDamageable> target, float slowDuration, float slowFactor) {
  if (const auto creature = target.As<Creature>())
    creature->AddStatusEffect(CreatureStatus::Slow, slowFactor, slowDuration);
  if (const Ref<PlayerController> victim = PlayerBehind(target)) victim->SendSlow(slowFactor, slowDuration);
}

void PlayerController::SendSlow(float slowFactor, float slowDuration) {
  if (!isMultiplayer) return ApplySlowLocal(slowFactor, slowDuration);
  // Goes to the victim's owner alone, since ApplySlowLocal acts only where the player is
  // controlled.
  networkView->RPC(&PlayerController::ApplySlowLocal, networkView->owner(), slowFactor, slowDuration);
}

void PlayerController::ApplySlowLocal(float slowFactor, float slowDuration) {
  // Without time to run down, the speed would never come back.
  if (!IsLocalAuthority() || slowDuration <= 0 || slowFactor < 0) return;
  EquippedItems::SetGlobalFactor(slowFactor);
  // A new slowing replaces the factor and the time of the one before; they do not add up.
  slowDownSecondsLeft = slowDuration;
}

void PlayerController::QueueWeaponEffect(Ref<GameObject> target, Ref<ItemPrefab> weapon, float hitAmount) {
  // The effect is a share of the hit that caused it: a factor of 0.1 on a hit of 40 sends an
  // amount of 4.
  QueueHitByTag(target, {.kind = weapon->statusEffectKind,
                         .amount = weapon->statusEffectFactor * hitAmount,
                         .interval = weapon->statusEffectInterval,
                         .count = weapon->statusEffectTicks,
                         .weaponName = CommonUtils::GetCleanName(weapon),
                         .weaponId = weapon->weaponId});
}

void PlayerController::QueueStatusEffect(Ref<GameObject> object, const ShotDamageInfo& info) {
  const Ref<IDamageable> target = object->GetComponent<IDamageable>();
  if (!target || !target->CanBeHitBy(this)) return;
  for (StatusEffectHit& running : pendingEffects) {
    // The same kind on the same target is renewed and not stacked, while different kinds run side
    // by side.
    if (running.target == target && running.info.kind == info.kind) return running.ReplaceInfo(info);
  }
  pendingEffects.push_back({target, info.count, Time::time(), info});
}

}  // namespace quenzo
