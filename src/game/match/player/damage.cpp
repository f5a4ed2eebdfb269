#include "engine/net/network_view.h"
#include "game/core/definitions/global_definitions.h"
#include "game/core/platform/device_class.h"
#include "game/core/util/common_utils.h"
#include "game/items/weapons/item_prefab.h"
#include "game/match/deployables/networked_deployable.h"
#include "game/match/deployables/timed_effect_display.h"
#include "game/match/hud/match_hud.h"
#include "game/match/hud/timed_notice.h"
#include "game/match/network/network_identity.h"
#include "game/match/player/hit_kind.h"
#include "game/match/player/pet_keeper.h"
#include "game/match/player/player_controller.h"
#include "game/match/player/player_gadgets.h"
#include "game/match/player/player_mounts.h"
#include "game/match/player/player_statuses.h"
#include "game/match/player/player_support.h"
#include "game/match/player/player_vitals.h"
#include "game/match/setup/match_scene_initializer.h"
#include "game/match/waves/static_flag_table.h"
#include "game/match/weapons/target_tags.h"
#include "game/progression/appearance/player_appearance.h"
#include "game/progression/pets/pet_behaviour.h"
#include "game/scene/effects/effect_pools_holder.h"
#include "game/scene/effects/effect_ring.h"
#include "game/scene/effects/pooled_effect.h"

namespace quenzo {

using namespace player_support;

namespace {

Ref<EffectRing> RingFor(HitKind kind) {
  if (kind == HitKind::HeadShot) return EffectRingAlt::Instance;
  const Ref<EffectPoolsHolder>& pools = EffectPoolsHolder::instance;
  if (!pools) return nullptr;
  switch (kind) {
    case HitKind::Poison:
      return pools->poisonRing;
    case HitKind::Bleeding:
      return pools->bleedingRing;
    case HitKind::Critical:
      return pools->criticalRing;
    default:
      return pools->ringDefault;
  }
}

}  // namespace

bool PlayerController::DamageGameObject(Ref<GameObject> target, const std::string& weaponName, int weaponId,
                                        HitKind hitKind, float amount) {
  const Ref<IDamageable> damageable = target->GetComponent<IDamageable>();
  if (!damageable || !damageable->CanBeHitBy(this)) return false;
  DealDamage(damageable, weaponName, weaponId, hitKind, amount);
  return true;
}

void PlayerController::QueueHitByTag(Ref<GameObject> target, const ShotDamageInfo& info) {
  if (GlobalDefinitions::InDesignatedScene) return;
  const bool burns = info.kind == StatusHitKind::Burning;

  if (target->CompareTag(kPlayerTag)) {
    if (burns)
      target->GetComponent<PlayerAppearance>()->player->statuses->ApplyStatusRpc(StatusKind::Burning, info.Duration());
  } else if (target->CompareTag(TargetTags::kPassThrough)) {
    if (!burns) return;
  } else {
    const auto deployable =
        target->CompareTag(TargetTags::kDeployable) ? target->GetComponent<NetworkedDeployable>() : nullptr;
    const bool accepts = deployable ? deployable->get_AcceptsEffects()
                                    : target->CompareTag(TargetTags::kEnemy) || target->CompareTag(TargetTags::kPet);
    if (!accepts) return;
    const auto display = target->GetComponent<TimedEffectDisplay>();
    if (burns && display) display->StartEffect(static_cast<int>(StatusKind::Burning), info.Duration());
  }
  QueueStatusEffect(target, info);
}

void PlayerController::SetSpawnProtected(bool value) {
  if (std::exchange(effectsFlag, value) != value && isMine) SpawnProtectionChanged.Raise(value);
}

void PlayerController::ReceiveDamageLocal(HitKind hitKind, int weaponId, const std::string& weaponName, int attackerId,
                                          float amount, Vector3 source) {
  if (!IsDefined(hitKind) || amount < 0) return;
  PlayHitFeedback(hitKind);
  if (!IsLocalAuthority() || isDead || effectsFlag) return;

  const bool ownDoing = attackerId == 0 || (networkIdentity && attackerId == networkIdentity->get_Id());
  const HitKind kind = ownDoing && hitKind != HitKind::Creature ? HitKind::Suicide : hitKind;
  const bool wasAlive = vitals->health > 0;
  AbsorbDamage(amount);
  if (wasAlive) {
    if (isMultiplayer && vitals->health <= 0) ReportKilled(kind, weaponId, weaponName, attackerId);
    vitals->SetSyncedLife(false, vitals->health + vitals->armour.get_Total(), vitals->armour.get_Total());
  }
  if (source != Vector3::zero && !IsStatusTick(kind)) {
    ShowDamageDirection(source);
    if (const Ref<PetBehaviour> pet = petKeeper->get_Pet()) pet->OnOwnerDamaged(kind, attackerId);
  }
}

void PlayerController::AbsorbDamage(float amount) {
  if (mounts->mounted) {
    mounts->TakeDamage(amount);
    return;
  }
  const float armourLeft = vitals->armour.get_Total() - amount;
  vitals->armour.Consume(std::max(armourLeft, 0.f));
  if (armourLeft > 0) return;
  if (!isMultiplayer) StaticFlagTable::noDamageStar = false;
  if (vitals->health > 0) vitals->SetHealth(vitals->health + armourLeft);
}

void PlayerController::ReportKilled(HitKind kind, int weaponId, const std::string& weaponName, int attackerId) {
  gadgets->StopActive(false);
  if (kind == HitKind::Creature) return;
  if (kind == HitKind::Suicide) {
    MarkDead();
    if (!sessionScorePenaltyMode) SendDeathPosition();
    return;
  }
  // An armed revive keeps the death quiet, and remembers whom to pay back.
  if (checkpointSet) {
    for (const Ref<PlayerController>& player : MatchSceneInitializer::players) {
      if (!player || !player->networkIdentity || player->networkIdentity->get_Id() != attackerId) continue;
      hasLastKiller = true;
      lastKiller = player;
      break;
    }
    return;
  }
  if (currentItemPrefab && !currentItemPrefab->excludedFromTally) {
    tallies.CountDeathByWeapon(CommonUtils::GetCleanName(currentItemObject));
  }
  if (revengeTarget) revengeTarget->SetRevengeTarget(false);
  photonView->RPC(&PlayerController::PlayerDied, RpcTarget::All, attackerId, kind, weaponName, weaponId);
}

void PlayerController::PlayHitFeedback(HitKind hitKind) {
  if (IsLocalAuthority()) {
    Ref<TimedNotice> notice;
    if (hitKind == HitKind::Poison) notice = Notice(&MatchHud::poisonNotice);
    if (hitKind == HitKind::Bleeding) notice = Notice(&MatchHud::bleedingNotice);
    if (notice) notice->Show();
  } else if (const Ref<EffectRing> ring = RingFor(hitKind); ring && !DeviceClass::IsLowEndDevice && !sceneIsPeaceful) {
    if (const auto effect = ring->NextFree(false))
      effect->Activate(false, myTransform->position(), myTransform->rotation());
  }

  // The worn pools on this device are the local player's.
  const float armourLeft = IsLocalAuthority() ? vitals->armour.get_Total() : vitals->syncedArmour;
  if (armourLeft > 0 || mounts->mounted) {
    PlaySound(hitOnArmourClip);
  } else {
    PlaySound(hitKind == HitKind::HeadShot ? headShotClip : hitOnHealthClip);
  }
  StartCoroutine(HitFlash(hitKind == HitKind::Poison));
}

void PlayerController::StartHitFlash() {
  StartCoroutine(HitFlash(false));
}

}  // namespace quenzo
