// How a projectile finds what it hurts, how hard, and how it goes off.
#include <limits>

#include "engine/net/network_view.h"
#include "engine/net/rooms/realtime_network.h"
#include "engine/physics/physics.h"
#include "game/core/definitions/rules/combat_rules.h"
#include "game/items/gadgets/upgrade_catalogue.h"
#include "game/items/inventory/item_manager.h"
#include "game/items/weapons/item_prefab.h"
#include "game/match/contacts/range_falloff.h"
#include "game/match/deployables/periodic_area_damage.h"
#include "game/match/movement/impact_mover.h"
#include "game/match/network/match_network_player.h"
#include "game/match/network/network_identity.h"
#include "game/match/player/damage_dealer.h"
#include "game/match/player/hit_kind.h"
#include "game/match/player/kill_credit.h"
#include "game/match/player/message_feed.h"
#include "game/match/player/player_controller.h"
#include "game/match/player/player_mounts.h"
#include "game/match/player/player_statuses.h"
#include "game/match/player/player_vitals.h"
#include "game/match/player_parts/player_damage_receiver.h"
#include "game/match/projectiles/weapon_projectile.h"
#include "game/match/setup/match_scene_initializer.h"
#include "game/match/setup/target_scan.h"
#include "game/match/state/match_type.h"
#include "game/match/weapons/target_tags.h"
#include "game/progression/appearance/equipped_items.h"
#include "game/progression/appearance/player_appearance.h"
#include "game/scene/effects/model_catalogue.h"

namespace quenzo {
namespace {

constexpr int kMostMessagesForEffects = 5;
constexpr float kPushedShare = 0.01f;
constexpr int kTaggingWeaponId = 10;

bool InMatch() {
  return MatchType::Current().IsMultiplayer;
}

}  // namespace

// The share of the damage left at a point, from the squared distance to the projectile. A radius
// of zero or less has no edge to measure against, so the full share of 1 comes back and BlastShare
// is not asked.
float WeaponProjectile::GetFalloff(Vector3 point) const {
  if (blastRadius <= 0) return 1;
  return CombatRules::Get().BlastShare((point - cachedTransform->position()).sqrMagnitude(), blastRadius);
}

void WeaponProjectile::Detonate() {
  StartCoroutine(ExplodeRoutine(nullptr));
}

// Deals the projectile's damage without ending its flight; ExplodeRoutine awaits it before the
// burst. struck is the collider that was hit, or null when the fuse or a timer ran out, in which
// case a direct kind finds no target because root stays null.
Routine WeaponProjectile::HitRoutine(Ref<Collider> struck) {
  // In a match only the copy that is mine goes on, so one shot is not counted once for each
  // player's copy. Outside a match the check passes.
  if (InMatch() && (!ItemManager::sharedManager || !ItemManager::sharedManager->myNetworkPlayer || !isMine)) co_return;
  while (!model)
    co_await NextFrame();
  const Ref<GameObject> object = struck ? struck->gameObject() : nullptr;
  const Ref<Transform> root = object ? object->transform()->root() : nullptr;
  if (model->weaponId == kTaggingWeaponId) {
    // This weapon tags and deals no damage; a burst on the fuse strikes nothing and tags nobody.
    if (object) TagNearestPlayer(object->transform());
    co_return;
  }
  if (model->kind == ProjectileKind::Chain) SendEffect();
  if (model->kind == ProjectileKind::Curse) {
    if (object) AfflictNearestEnemy(object->transform());
    co_return;
  }

  const Vector3 centre = cachedTransform->position();
  const bool area = IsAreaKind(model->kind);
  for (const Ref<Transform>& candidate : TargetScan::EnumerateTargets(PlayerController::Local(), InMatch(), true)) {
    if (!candidate) continue;
    // Three ways to choose: a chain hurts just the target it holds, an area kind whoever stands
    // nearer than blastRadius, and a direct kind just the root of the struck object.
    if (model->kind == ProjectileKind::Chain) {
      if (candidate == chainTarget) ApplyDamageTo(candidate, false);
    } else if (area) {
      if (IsWithinRange(candidate->position(), centre, blastRadius)) ApplyDamageTo(candidate, false);
    } else if (candidate == root) {
      // A target counts as hit in the head when its root bears the head's name or the struck
      // collider is a sphere. struck is set here, since null candidates were skipped and so root
      // cannot be null.
      const bool head = model->kind != ProjectileKind::Pylon &&
                        (root->name() == TargetTags::kHeadName || struck.As<SphereCollider>());
      ApplyDamageTo(candidate, head);
    }
  }
}

// Works out one target's damage and hands it over as hitDamage times the product of the factors.
// With hitDamage 100, no head shot, a falloff of 0.5 and an aura factor of 1.2, an area kind deals
// 60.
void WeaponProjectile::ApplyDamageTo(const Ref<Transform>& target, bool headShot) {
  const Ref<IDamageable> receiver = target->GetComponent<IDamageable>();
  if (!receiver) return;
  const Ref<PlayerController> local = PlayerController::Local();
  if (MatchType::Current().OnPeacefulMap) {
    // The peaceful map hurts nobody; a toy that says so tells the struck player who got him.
    const Ref<PlayerDamageReceiver> struck = receiver.As<PlayerDamageReceiver>();
    if (!weapon || !weapon->announcesHits || !struck || !local) return;
    const Ref<PlayerController> victim = struck->player;
    if (!victim || victim == local || victim->mounts->mounted || !victim->appearance || !local->appearance) return;
    const Ref<ItemPrefab> held = ItemManager::sharedManager->get_ItemInHand();
    victim->feed->SendEventMessage(local->appearance->nickname, held ? held->hitEventTerm : weapon->hitEventTerm,
                                   victim->appearance->nickname);
    return;
  }
  // A projectile's head shot takes the worn items' bonus whether or not its weapon's damage is fixed.
  float factor = headShot ? DamageDealer::HeadShotFactor(weapon ? weapon->weaponCategory : 0, false) : 1;
  if (IsAreaKind(model->kind)) factor *= GetFalloff(target->position());
  if (model->kind == ProjectileKind::Chain) {
    // The index advances with each chain hit, so the next hit is looked up one step further along;
    // SetupRoutine sets it back to zero.
    factor *= CombatRules::Get().ChainHitFactor(bounceFactorIndex);
    bounceFactorIndex += 1;
  }
  // Applies only when the thrower is hurt by his own projectile.
  if (local && target == local->myTransform) factor *= EquippedItems::GetBlastDamageFactor();
  const float buff = local ? local->damageDealer->get_AuraDamageFactor() : 1;
  const std::string name = IsHeldThrowable(weaponName) ? UpgradeCatalogue::StripLevelSuffix(weaponName) : weaponName;
  const HitKind kind = headShot ? HitKind::HeadShot : model->hitKind;
  if (!owner) return;
  const Ref<MatchNetworkPlayer> network =
      ItemManager::sharedManager ? ItemManager::sharedManager->myNetworkPlayer : nullptr;
  const Ref<NetworkIdentity> identity = network ? network->GetComponent<NetworkIdentity>() : nullptr;
  receiver->ApplyDamage(owner->damageComponent, kind, model->weaponId, name, identity ? identity->get_Id() : 0,
                        hitDamage * factor * buff);
  // The status effect and the healing below start from the plain hitDamage, without head shot,
  // falloff or aura.
  if (weapon && weapon->appliesStatusEffect && local)
    local->damageDealer->QueueWeaponEffect(target->gameObject(), weapon, hitDamage);
  if (weapon && weapon->drainsHealth && receiver->IsLiving() && local)
    local->vitals->Heal(hitDamage * weapon->drainFactor);
}

void WeaponProjectile::TagNearestPlayer(const Ref<Transform>& struck) {
  const Ref<PlayerController> local = PlayerController::Local();
  if (!local) return;
  Ref<PlayerController> target;
  if (struck && struck->gameObject()->CompareTag(TargetTags::kPlayer)) {
    if (const Ref<PlayerAppearance> appearance = struck->GetComponent<PlayerAppearance>()) target = appearance->player;
  } else {
    // Only a strike on something other than a player falls back to the nearest one within the
    // blast; a struck player without an appearance leaves target null and nothing is reported.
    target = NearestPlayer(local, false);
  }
  if (target) local->killCredit->ReportTag(target);
}

Ref<PlayerController> WeaponProjectile::NearestPlayer(const Ref<PlayerController>& local, bool enemiesOnly) const {
  const Vector3 centre = cachedTransform->position();
  // Squared distances are compared throughout, which spares a root. Starting at the squared radius
  // makes the radius itself the limit: with a radius of 4 a player at 3 gives 9, under 16, and one
  // at exactly 4 is left out.
  float nearest = blastRadius * blastRadius;
  Ref<PlayerController> found;
  for (const Ref<PlayerController>& player : MatchSceneInitializer::players) {
    if (!player || player == local || !player->myTransform) continue;
    if (enemiesOnly && !MatchSceneInitializer::IsEnemyOf(player->myTransform)) continue;
    const float distance = (player->myTransform->position() - centre).sqrMagnitude();
    if (distance < nearest) {
      nearest = distance;
      found = player;
    }
  }
  return found;
}

void WeaponProjectile::AfflictNearestEnemy(const Ref<Transform>& struck) {
  const Ref<PlayerController> local = PlayerController::Local();
  if (!local) return;
  Ref<PlayerController> target;
  if (struck && struck->gameObject()->CompareTag(TargetTags::kPlayer) && MatchSceneInitializer::IsEnemyOf(struck)) {
    const Ref<PlayerAppearance> appearance = struck->GetComponent<PlayerAppearance>();
    if (appearance) target = appearance->player;
  }
  // An enemy struck directly comes first; the search around the projectile serves only when there
  // was none.
  if (!target) target = NearestPlayer(local, true);
  if (!target) return;
  // The catalogue's record says how long the mark stays on the hit player. A launched weapon has none: its own slow
  // length serves.
  const auto& records = UpgradeCatalogue::get_RecordByTag();
  const auto found = records.find(weaponName);
  float seconds = 0;
  if (found != records.end() && found->second) {
    seconds = found->second->get_EffectSeconds();
  } else if (weapon) {
    seconds = weapon->hitEffectDuration;
  }
  if (seconds <= 0) return;
  target->statuses->ApplyStatusRpc(StatusKind::Shielded, seconds);
}

Routine WeaponProjectile::ExplodeRoutine(Ref<Collider> struck) {
  if (hasExploded) co_return;
  // Set before the first wait, so a fuse and a contact that come together give one burst.
  hasExploded = true;
  // The callback is taken out before it runs, so it fires once even if it leads back here.
  if (onExplode) std::exchange(onExplode, nullptr)();
  // The damage must be dealt before ExplodeAt, which ends in ReturnToPool and so clears the model
  // and the position the hit relies on.
  co_await StartCoroutine(HitRoutine(struck));
  const Vector3 at = cachedTransform->position();
  if (InMatch() && networkView)
    networkView->RPC(&WeaponProjectile::ExplodeAt, RpcTarget::Others, effectName, at.x, at.y, at.z);
  ExplodeAt(effectName, at.x, at.y, at.z);
}

void WeaponProjectile::ExplodeAt(const std::string& name, float x, float y, float z) {
  if (!IsFromOwner()) return;
  cachedTransform->SetParent(nullptr, true);
  cachedTransform->set_position({x, y, z});
  // Above five dispatched messages the effect and the push are dropped, yet the projectile still
  // goes back. A chain has already shown its effect at each hit through SendEffect.
  if (RoomNetwork::dispatchedMessageCount() <= kMostMessagesForEffects && model && model->kind != ProjectileKind::Chain)
    PlayBlast(name);
  ReturnToPool();
}

void WeaponProjectile::PlayBlast(const std::string& name) {
  ShowEffect(name);
  const Ref<PlayerController> local = PlayerController::Local();
  if (!local || !local->myTransform) return;
  const Vector3 offset = local->myTransform->position() - cachedTransform->position();
  const float distance = offset.sqrMagnitude();
  if (distance >= pushRadius * pushRadius) return;
  Ref<ImpactMover> mover = local->myTransform->GetComponent<ImpactMover>();
  if (!mover) mover = local->myTransform->GetComponentInChildren<ImpactMover>();
  if (!mover) return;
  // The push fades in a straight line: with pushRadius 10 and the player 5 away, reach is 0.5 and
  // share 0.5; at 9.95 the share is 0.005, too little to count as thrown.
  const float reach = pushRadius > 0 ? std::sqrt(distance / (pushRadius * pushRadius)) : 100;
  const float share = std::max(0.f, 1 - reach);
  const bool own = !InMatch() || isMine;
  mover->AddImpact(offset, share * (own ? pushStrengthOwn : pushStrengthOthers));
  if (share > kPushedShare && own) local->thrownByBlast = true;
}

void WeaponProjectile::ShowEffect(const std::string& name) {
  if (!model || !IsFromOwner()) return;
  // The name may come from a peer: only a plain effect name reaches the catalogue.
  const bool plain =
      !name.empty() && std::ranges::all_of(name, [](unsigned char c) { return std::isalnum(c) || c == '_'; });
  if (!plain) return;
  const Ref<GameObject> effect = ModelCatalogue::LoadModel(kEffectFolder + name);
  if (!effect) return;
  effect->transform()->set_position(cachedTransform->position());
  if (model->kind == ProjectileKind::Vortex) {
    if (const Ref<RangeFalloff> pull = effect->GetComponent<RangeFalloff>()) pull->owner = owner;
  }
  // Beyond this line the effect gets its damage, which is set up only on the copy that is mine;
  // the others just show it.
  if (InMatch() && !isMine) return;
  const Ref<PeriodicAreaDamage> area = effect->GetComponent<PeriodicAreaDamage>();
  if (!area) return;
  switch (model->kind) {
    case ProjectileKind::Gas:
      area->Init(weaponName, model->hitKind, model->weaponId, splashDamage * model->damageFactor,
                 model->damageFactor * hitDamage, model->range, model->interval);
      break;
    case ProjectileKind::Napalm:
      area->InitFromWeapon(weapon, splashDamage, hitDamage, model->range, model->interval);
      break;
    case ProjectileKind::Storm:
      area->InitFromWeaponOnly(weapon);
      break;
    default:
      break;
  }
}

void WeaponProjectile::SendEffect() {
  if (!InMatch()) {
    ShowEffect(effectName);
  } else if (isMine && networkView) {
    networkView->RPC(&WeaponProjectile::ShowEffect, RpcTarget::All, effectName);
  }
}

}  // namespace quenzo
