/*
 * Turns contacts into damage and keeps the effects that go on after a hit. A ray's hits are
 * gathered by CollectRayHits, and HandleRayHit resolves each to a victim for HitObject, which
 * works out the amount and passes it to the target through DealDamage. Effects that outlast the
 * hit wait in statusEffects until TickStatusEffects deals them. FindAllyAura stores the aura
 * factor that HitObject reads, so a hit uses the result of the latest search.
 */
#include "game/match/player/damage_dealer.h"

#include <algorithm>

#include "engine/base/random.h"
#include "engine/net/network_view.h"
#include "engine/physics/physics.h"
#include "game/core/definitions/rules/combat_rules.h"
#include "game/core/util/common_utils.h"
#include "game/items/gadgets/catalogue_record.h"
#include "game/items/weapons/item_prefab.h"
#include "game/match/deployables/networked_deployable.h"
#include "game/match/deployables/shot_blocking.h"
#include "game/match/deployables/timed_effect_display.h"
#include "game/match/enemies/creature.h"
#include "game/match/enemies/status_effect.h"
#include "game/match/network/network_identity.h"
#include "game/match/player/hit_kind.h"
#include "game/match/player/message_feed.h"
#include "game/match/player/player_controller.h"
#include "game/match/player/player_effects.h"
#include "game/match/player/player_mounts.h"
#include "game/match/player/player_statuses.h"
#include "game/match/player/player_support.h"
#include "game/match/player/player_vitals.h"
#include "game/match/player/weapon_firing.h"
#include "game/match/player/weapon_scope.h"
#include "game/match/player_parts/player_damage_receiver.h"
#include "game/match/setup/match_scene_initializer.h"
#include "game/match/weapons/mount_object.h"
#include "game/match/weapons/target_tags.h"
#include "game/progression/appearance/equipped_items.h"
#include "game/progression/appearance/player_appearance.h"
#include "game/progression/levels/experience_controller.h"

namespace quenzo {

QUENZO_REGISTER(DamageDealer);

namespace {

// A weakening sweep shows on its victim for this long.
constexpr float kSweepStatusSeconds = 0.5f;
// Lifts a reflected beam clear of the surface that it left.
constexpr float kReflectionGap = 0.01f;

// The enemy, player and pet tags are looked for on the root, so a collider deep in a body still
// counts; the deployable and pass-through tags must be on the struck object itself. In a
// last-standing session, mode objects let the beam pass too.
bool LetsBeamPass(const RaycastHit& hit, bool lastStanding) {
  const Ref<GameObject> object = hit.collider->gameObject();
  const Ref<GameObject> root = hit.transform->root()->gameObject();
  if (lastStanding && object->CompareTag(TargetTags::kModeObject)) return true;
  return root->CompareTag(TargetTags::kEnemy) || root->CompareTag(TargetTags::kPlayer) ||
         root->CompareTag(TargetTags::kPet) || object->CompareTag(TargetTags::kDeployable) ||
         object->CompareTag(TargetTags::kPassThrough);
}

// Either the name or a sphere shape marks a head, so a sphere collider added to another body part
// would score head shots.
bool IsHead(const Ref<Collider>& collider) {
  return collider->name() == TargetTags::kHeadName || collider.As<SphereCollider>();
}

// One hit for each victim, however many of its colliders the beam crosses; the head, if that is among them.
void AddOncePerVictim(std::vector<RaycastHit>& hits, const RaycastHit& hit) {
  const Ref<GameObject> victim = DamageDealer::StruckObject(hit);
  // Hits are compared by the object that StruckObject finds, not by collider, so an arm and a
  // chest of one victim count as the same entry.
  const auto earlier = std::ranges::find(hits, victim, &DamageDealer::StruckObject);
  if (earlier == hits.end()) {
    hits.push_back(hit);
  } else if (IsHead(hit.collider)) {
    *earlier = hit;
  }
}

Ref<PlayerController> PlayerBehind(const Ref<IDamageable>& target) {
  const auto receiver = target.As<PlayerDamageReceiver>();
  return receiver ? receiver->player : nullptr;
}

}  // namespace

void DamageDealer::Describe(Schema<DamageDealer>& schema) {
  schema.Required("player", &DamageDealer::player).Field("auraRadius", &DamageDealer::auraRadius);
}

// Takes the hits in the order in which the raycast returns them and stops at the first obstacle,
// filling in the obstacle's distance and the reflected ray. A raw collection never reaches that
// part, so it reports no obstacle.
RayHitsInfo DamageDealer::CollectRayHits(Ray ray, bool raw) const {
  RayHitsInfo info;
  for (const RaycastHit& hit : Physics::RaycastAll(ray, RayHitsInfo::kBeamLength, PlayerController::HitLayerMask())) {
    // The shooter's own colliders are skipped, or a beam that starts inside his body would hit
    // him.
    if (hit.transform->IsChildOf(player->myTransform)) continue;
    const bool accepted = raw || LetsBeamPass(hit, player->sessionLastStanding);
    if (accepted) AddOncePerVictim(info.hits, hit);
    // An accepted object that also stops shots has already been added above, so it takes the hit
    // and ends the beam as well.
    if (raw || (accepted && !StopsShots(hit.collider->gameObject()))) continue;

    info.obstacleHit = true;
    info.obstacleDistance = hit.distance;
    // A beam with direction (1, -1, 0) on a floor with normal (0, 1, 0) leaves along (1, 1, 0),
    // starting 0.01 above the floor so that it does not strike the same surface at once.
    info.reflectedRay = Ray(hit.point + hit.normal * kReflectionGap, Vector3::Reflect(ray.direction, hit.normal));
    break;
  }
  return info;
}

// Climbs from the struck part towards the root and stops at the nearest parent with a damageable.
// If there is none, the struck object comes back, and HitObject then ignores it.
Ref<GameObject> DamageDealer::StruckObject(const RaycastHit& hit) {
  for (Ref<Transform> part = hit.transform; part; part = part->parent()) {
    if (part->GetComponent<IDamageable>()) return part->gameObject();
  }
  return hit.transform->gameObject();
}

void DamageDealer::HandleRayHit(Ref<ItemPrefab> weapon, const RaycastHit& hit) {
  // A distance of 0 and a factor of 1 mean that a ray hit loses nothing to a sweep's fading.
  HitObject(weapon, StruckObject(hit), IsHead(hit.collider), 0, 1);
}

// Applies everything that one hit does to one object. Targets that refuse this player drop out
// first, so they get no message, slow-down, status or damage.
void DamageDealer::HitObject(Ref<ItemPrefab> weapon, Ref<GameObject> object, bool headShot, float distanceTerm,
                             float factor) {
  const Ref<IDamageable> target = object->GetComponent<IDamageable>();
  if (!target || !target->CanBeHitBy(player)) return;

  if (const Ref<PlayerController> victim = PlayerBehind(target)) {
    // In a peaceful scene a weapon that announces its hits only sends the message to the victim;
    // returning here skips the damage and its effects.
    if (player->sceneIsPeaceful && weapon->announcesHits) {
      return victim->feed->SendEventMessage(player->appearance->nickname, weapon->hitEventTerm,
                                            victim->appearance->nickname);
    }
    if (weapon->isFadingSweep)
      player->statuses->SendStatusTo(victim->networkView->owner(), StatusKind::Pulling, kSweepStatusSeconds);
  }
  if (weapon->appliesHitEffect) ApplySlowOnHit(target, weapon->hitEffectDuration, weapon->hitEffectStrength);

  // All the factors multiply. A computed damage of 40 with a factor of 0.5 and an aura of 1.2
  // gives 24, and a critical multiplier of 2 makes that 48.
  float amount = ComputeDamage(weapon, headShot, distanceTerm) * factor * get_AuraDamageFactor();
  const bool critical = weapon->critChance >= Random::Range(0, 100);
  if (critical) amount *= weapon->critMultiplier;

  // On a mount, the hit is reported under the mount's name, while the weapon id passed below
  // remains that of the weapon.
  const std::string weaponName = player->mounts->mounted && player->mounts->current ? player->mounts->current->mountName
                                                                                    : CommonUtils::GetCleanName(weapon);
  DealDamage(target, weaponName, weapon->weaponId, KindOfHit(critical, headShot), amount);
  // Queued last because the ticks are a share of the final amount, critical multiplier included.
  if (weapon->appliesStatusEffect) QueueWeaponEffect(object, weapon, amount);
}

// The first match wins, so a critical head shot is reported as critical although its amount
// already holds the head-shot factor.
HitKind DamageDealer::KindOfHit(bool critical, bool headShot) const {
  if (player->mounts->mounted) return HitKind::Mount;
  if (critical) return HitKind::Critical;
  if (headShot) return HitKind::HeadShot;
  return player->scope->IsZoomed() ? HitKind::Aimed : HitKind::Normal;
}

// Only one of the three factors applies: blast weapons and fading sweeps ignore a head shot. The
// charge factor then multiplies whichever was chosen.
float DamageDealer::ComputeDamage(Ref<ItemPrefab> weapon, bool headShot, float distanceTerm) {
  float factor = 1;
  if (weapon->isBlastWeapon) {
    factor = CombatRules::Get().BlastShare(distanceTerm, weapon->falloffRange);
  } else if (weapon->isFadingSweep) {
    // The distance is already squared, so closeRange is squared to match. With a closeRange of 4,
    // a target 2 away gives 1 - 4 / 16 = 0.75. The caller must keep targets within closeRange,
    // beyond which the factor turns negative.
    factor = 1 - distanceTerm / (weapon->closeRange * weapon->closeRange);
    if (distanceTerm < weapon->closeBonusRange) factor += weapon->closeBonusFactor;
  } else if (headShot) {
    factor = HeadShotFactor(weapon->weaponCategory, weapon->fixedDamage);
  }
  return BaseDamage(weapon) * factor * (weapon->isChargeWeapon ? player->weaponFiring->get_ChargeDamageFactor() : 1);
}

float DamageDealer::HeadShotFactor(int weaponCategory, bool fixedDamage) {
  // The bonus is added to the rules' factor, not multiplied: 2 and a bonus of 0.15 give 2.15.
  // Categories count from 1 and the bonus lookup from 0, hence the subtraction.
  return CombatRules::Get().headShotFactor + (fixedDamage ? 0 : EquippedItems::GetHeadshotBonus(weaponCategory - 1));
}

// Looks up the damage for the player's tier and adds the worn bonuses. A weapon without levels
// deals 0, and one with fixed damage takes its first level, whatever the tier or the items.
float DamageDealer::BaseDamage(Ref<ItemPrefab> weapon) {
  const std::vector<float>& levels = weapon->GetStoredLevels();
  if (levels.empty()) return 0;
  if (weapon->fixedDamage) return levels.front();
  const int tier = ExperienceController::Instance ? ExperienceController::GetTierFromLiveLevel() : 0;
  // The tier is tested against the list before the room's limit applies. With three levels, tier 3
  // fails the test and takes the first level.
  const float damage =
      tier < std::ssize(levels) ? At(levels, player->vitals->armour.ClampToRoomTier(tier)) : levels.front();
  // The bonuses add up before they multiply, so 0.1 and 0.2 raise the damage by a factor of 1.3,
  // not 1.32.
  return damage * (1 + bonusFactor + EquippedItems::GetCategoryDamageBonus(weapon->weaponCategory - 1));
}

// The single way out to a target, for direct hits and for ticks. It does not ask CanBeHitBy, so
// callers do that first; without a network identity the attacker's id is 0.
void DamageDealer::DealDamage(Ref<IDamageable> target, const std::string& weaponName, int weaponId, HitKind hitKind,
                              float amount) {
  const int attackerId = player->networkIdentity ? player->networkIdentity->get_Id() : 0;
  target->ApplyDamage(player->damageComponent, hitKind, weaponId, weaponName, attackerId, amount);
}

// Unlike HitObject, it uses the given amount as it stands, without a critical roll, aura or worn
// bonus.
bool DamageDealer::DamageGameObject(Ref<GameObject> target, const std::string& weaponName, int weaponId,
                                    HitKind hitKind, float amount) {
  const Ref<IDamageable> damageable = target->GetComponent<IDamageable>();
  if (!damageable || !damageable->CanBeHitBy(player)) return false;
  DealDamage(damageable, weaponName, weaponId, hitKind, amount);
  return true;
}

void DamageDealer::ApplySlowToObject(Ref<GameObject> target, float slowDuration, float slowFactor) {
  ApplySlowOnHit(target->GetComponent<IDamageable>(), slowDuration, slowFactor);
}

// A target that is neither a creature nor a player is not slowed.
void DamageDealer::ApplySlowOnHit(Ref<IDamageable> target, float slowDuration, float slowFactor) {
  if (const auto creature = target.As<Creature>())
    creature->AddStatusEffect(CreatureStatus::Slow, slowFactor, slowDuration);
  if (const Ref<PlayerController> victim = PlayerBehind(target)) victim->statuses->SendSlow(slowFactor, slowDuration);
}

// Each tick deals a share of the hit that caused it: a factor of 0.1 on a hit of 50 gives 5 a
// tick. The share is fixed here, so later changes to the weapon or its bonuses do not alter it.
void DamageDealer::QueueWeaponEffect(Ref<GameObject> target, Ref<ItemPrefab> weapon, float hitAmount) {
  QueueHitByTag(target, {.kind = weapon->statusEffectKind,
                         .amount = weapon->statusEffectFactor * hitAmount,
                         .interval = weapon->statusEffectInterval,
                         .count = weapon->statusEffectTicks,
                         .weaponName = CommonUtils::GetCleanName(weapon),
                         .weaponId = weapon->weaponId});
}

// Decides by tag whether an effect may start and shows the burning, then leaves the queueing to
// QueueStatusEffect. A peaceful scene lets none start.
void DamageDealer::QueueHitByTag(Ref<GameObject> target, const ShotDamageInfo& info) {
  if (player->sceneIsPeaceful) return;
  const bool burns = info.kind == StatusHitKind::Burning;

  if (target->CompareTag(PlayerController::kPlayerTag)) {
    if (burns)
      target->GetComponent<PlayerAppearance>()->player->statuses->ApplyStatusRpc(StatusKind::Burning, info.Duration());
  } else if (target->CompareTag(TargetTags::kPassThrough)) {
    // A pass-through object takes burning only, and without a display.
    if (!burns) return;
  } else {
    const auto deployable =
        target->CompareTag(TargetTags::kDeployable) ? target->GetComponent<NetworkedDeployable>() : nullptr;
    const bool accepts = deployable ? deployable->get_AcceptsEffects()
                                    : target->CompareTag(TargetTags::kEnemy) || target->CompareTag(TargetTags::kPet);
    if (!accepts) return;
    const auto display = target->GetComponent<TimedEffectDisplay>();
    if (burns && display) display->StartEffect(StatusKind::Burning, info.Duration());
  }
  QueueStatusEffect(target, info);
}

// Keeps one entry for each pair of target and kind. A repeated hit replaces the running entry's
// info instead of stacking a second one, while a different kind on the same target runs beside it.
void DamageDealer::QueueStatusEffect(Ref<GameObject> object, const ShotDamageInfo& info) {
  const Ref<IDamageable> target = object->GetComponent<IDamageable>();
  if (!target || !target->CanBeHitBy(player)) return;
  for (StatusEffectHit& running : statusEffects) {
    if (running.target == target && running.info.kind == info.kind) return running.ReplaceInfo(info);
  }
  // The effect is due from this moment, but TickStatusEffects wants the time to have passed, so
  // the first tick falls on a later frame.
  statusEffects.push_back({target, info.count, Time::time(), info});
}

void DamageDealer::TickStatusEffects() {
  // Finished entries go before the loop, so targets that vanished or died since the last call are
  // not dealt another tick.
  std::erase_if(statusEffects,
                [](const StatusEffectHit& hit) { return !hit.target || hit.target->IsDead() || hit.remaining <= 0; });
  // By index, and on a copy: dealing damage may queue further hits.
  for (size_t i = 0; i < statusEffects.size(); ++i) {
    // With a count of 3 and an interval of 0.5, the ticks come at about 0, 0.5 and 1 second after
    // the hit. At most one is dealt per call, and after a long frame the missed ones are not made
    // up.
    if (statusEffects[i].nextTickTime >= Time::time()) continue;
    --statusEffects[i].remaining;
    statusEffects[i].nextTickTime = Time::time() + statusEffects[i].info.interval;
    const StatusEffectHit hit = statusEffects[i];
    // Burning has a weapon id of its own, but the name still tells which weapon caused it.
    const int weaponId = hit.info.kind == StatusHitKind::Burning ? kBurningWeaponId : hit.info.weaponId;
    // Goes straight to DealDamage, so a tick rolls no critical and starts no further effect
    // through HitObject.
    DealDamage(hit.target, hit.info.weaponName, weaponId, HitKindOfTick(hit.info.kind), hit.info.amount);
  }
}

// Marks the entries instead of erasing them, which keeps the list's size and order intact for a
// caller inside the tick loop. The next TickStatusEffects removes them before it deals anything.
void DamageDealer::StopStatusEffectsOn(const Ref<IDamageable>& target) {
  for (StatusEffectHit& hit : statusEffects) {
    if (hit.target == target) hit.remaining = 0;
  }
}

void DamageDealer::FindAllyAura() {
  // Starting afresh on each call ends the bonus as soon as the aura runs out or its owner moves
  // away.
  auraActive = false;
  auraDamageFactor = 1;
  for (const Ref<PlayerController>& other : MatchSceneInitializer::players) {
    if (!other) continue;
    const auto aura = std::ranges::find(other->effects->active, EffectId::DamageAura, &ActiveEffect::id);
    if (aura == other->effects->active.end()) continue;
    // The player himself counts as an ally. Others do if this player cannot hurt them, except in a
    // score-penalty session, where only his own aura helps him.
    const bool isAlly = other.Get() == player.Get() ||
                        (!player->sessionScorePenaltyMode && !other->damageComponent->CanBeHitBy(player));
    const float distance = Vector3::Distance(other->myTransform->position(), player->myTransform->position());
    if (!isAlly || distance >= auraRadius) continue;

    auraActive = true;
    const CatalogueRecord* record = player_support::FindGadgetRecord(aura->text);
    const float percent = record ? record->get_BuffPercent() : CatalogueRecord().get_BuffPercent();
    // Auras do not add up: 10 and 25 percent together give 1.25. As the factor starts at 1, an
    // aura cannot lower the damage.
    auraDamageFactor = std::max(auraDamageFactor, 1 + percent * 0.01f);
  }
}

}  // namespace quenzo
