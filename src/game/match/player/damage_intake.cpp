/*
 * Carries one hit from the device that resolved it to the player's own pools. ReceiveDamage scales
 * the amount, tries it on this device's copy of a remote player, sends the result and then runs
 * ReceiveDamageLocal here; the other devices join that path through TakeDamageFull and must not
 * scale again. ReceiveDamageLocal plays the feedback first and lets just the owner's device go on
 * to AbsorbDamage, the death report and the new synced life. Spawn protection and the hit markers
 * are countdowns that a caller has to run down.
 */
#include "game/match/player/damage_intake.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_clip.h"
#include "engine/net/network_view.h"
#include "engine/render/texture_2d.h"
#include "game/core/definitions/rules/combat_rules.h"
#include "game/core/definitions/rules/comeback_rules.h"
#include "game/core/platform/device_class.h"
#include "game/match/flags/capture_flag.h"
#include "game/match/hud/hud_combat_feedback.h"
#include "game/match/hud/match_hud.h"
#include "game/match/hud/timed_notice.h"
#include "game/match/modes/capture_point.h"
#include "game/match/network/match_network_player.h"
#include "game/match/network/network_identity.h"
#include "game/match/network/player_state_sync.h"
#include "game/match/player/flag_carrier.h"
#include "game/match/player/hit_kind.h"
#include "game/match/player/kill_credit.h"
#include "game/match/player/pet_keeper.h"
#include "game/match/player/player_balance.h"
#include "game/match/player/player_controller.h"
#include "game/match/player/player_death.h"
#include "game/match/player/player_effects.h"
#include "game/match/player/player_mounts.h"
#include "game/match/player/player_skin.h"
#include "game/match/player/player_statuses.h"
#include "game/match/player/player_support.h"
#include "game/match/player/player_vitals.h"
#include "game/match/scoring/local_announcement.h"
#include "game/match/setup/match_scene_initializer.h"
#include "game/match/waves/campaign_level_state.h"
#include "game/match/weapons/mount_object.h"
#include "game/online/config/experiment_cohort.h"
#include "game/progression/pets/pet_behaviour.h"
#include "game/progression/quests/quest_mediator.h"
#include "game/progression/rating/performance_balancer.h"
#include "game/progression/skins/skins_store.h"
#include "game/scene/effects/effect_pools_holder.h"
#include "game/scene/effects/effect_ring.h"
#include "game/scene/effects/pooled_effect.h"
#include "protocol/game_modes.h"

namespace quenzo {

using namespace player_support;

QUENZO_REGISTER(DamageIntake);

namespace {

// Sent in place of the true amount, so that every device agrees with this one about the outcome.
constexpr float kEndsMount = 1000;
constexpr float kEndsLife = 10000;
constexpr float kHitFlashSeconds = 0.125f;

// A boosted item's factor replaces the attacker's own instead of multiplying it. With neither a
// boost nor an attacker the result is 1, which leaves the damage as it is.
float AttackFactor(const Ref<PlayerController>& attacker, const std::string& weaponName) {
  const Ref<PerformanceBalancer> balancer =
      ExperimentCohort::UseBalancer ? PerformanceBalancer::get_Instance() : nullptr;
  if (balancer && balancer->IsItemBoostWeapon(weaponName)) return balancer->GetItemBoostFactor();
  return attacker ? attacker->balance->get_AttackFactor() : 1;
}

void CountKillFor(HitKind kind, const std::string& weaponName) {
  const Ref<PlayerController> local = PlayerController::Local();
  if (!local || weaponName.empty() || kind == HitKind::Deployable || kind == HitKind::Mount) return;
  local->tallies.CountKillByWeapon(weaponName);
}

// The point must belong to the local player's team, that is the shooter's, not to the victim's.
bool StandsOnTeamPoint(const Ref<PlayerController>& victim) {
  const Ref<PlayerController> local = PlayerController::Local();
  if (PlayerController::MatchMode() != GameMode::kCapturePoints || !local) return false;
  return std::ranges::any_of(CapturePoint::standing, [&](const Ref<CapturePoint>& point) {
    return point && point->ownerTeam == local->get_Team() && std::ranges::count(point->players, victim) > 0;
  });
}

// The head shot ring does not come from the pools holder, so it is looked up first and works
// without one. The result can be null, and the caller then shows no ring.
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

DamageIntake::DamageIntake() : spawnProtectionTime(ComebackRules::Get().spawnProtectionSeconds) {}

void DamageIntake::Describe(Schema<DamageIntake>& schema) {
  schema.Required("player", &DamageIntake::player)
      .Field("hitOnHealthClip", &DamageIntake::hitOnHealthClip)
      .Field("hitOnArmourClip", &DamageIntake::hitOnArmourClip)
      .Field("headShotClip", &DamageIntake::headShotClip)
      .Remote("TakeDamageFull", &DamageIntake::TakeDamageFull);
}

void DamageIntake::ReceiveDamage(float amount, HitKind hitKind, int weaponId, Vector3 attackerPosition, int attackerId,
                                 const std::string& weaponName) {
  if (player->sceneIsPeaceful || spawnProtected) return;
  // The local player is taken as the attacker. With an amount of 40, a taken factor of 0.5, attack
  // 1.5 and defence 2, the damage is 0.5 * 40 * 1.5 / 2 = 15, before a shield's share.
  float damage = damageTakenFactor * amount * AttackFactor(PlayerController::Local(), weaponName) /
                 player->balance->get_DefenceFactor();
  if (player->statuses->HasTimedStatus(StatusKind::Shielded)) damage *= CombatRules::Get().shieldedDamageShare;

  PlayerVitals& vitals = *player->vitals;
  // A player owned here needs no guess, since ReceiveDamageLocal below changes his real pools. For
  // a remote one the mount comes before the life, and a copy whose syncedLife has reached 0 is
  // skipped, so that further hits do not count the same kill again.
  if (!player->IsLocalAuthority() && player->mounts->mounted) {
    if (PredictMountLoss(damage, hitKind, weaponName)) damage = kEndsMount;
  } else if (!player->IsLocalAuthority() && vitals.syncedLife > 0) {
    // True from PredictRemoteDamage means that this hit finished the copy. Each such hit
    // overwrites the flag, and a kill clears it, so nobody gets an assist for his own kill.
    assistPending = !vitals.PredictRemoteDamage(damage);
    if (!assistPending) {
      ShowPredictedDeath(hitKind, weaponId, weaponName);
      // The owner may have more left than this copy shows: with 60 armour and 100 health, 15
      // damage would leave him alive, while 10000 empties both.
      damage = kEndsLife;
    }
  }
  if (player->isMultiplayer) {
    player->networkView->RPC(&DamageIntake::TakeDamageFull, RpcTarget::Others, damage, hitKind, weaponId,
                             attackerPosition, attackerId, weaponName);
  }
  ReceiveDamageLocal(hitKind, weaponId, weaponName, attackerId, damage, attackerPosition);
}

bool DamageIntake::PredictMountLoss(float damage, HitKind hitKind, const std::string& weaponName) {
  const PlayerMounts& mounts = *player->mounts;
  // Read before TakeDamage, as wasWalker is, so that both describe the mount as it was when the
  // hit landed.
  const ScoreEvent reward = mounts.current ? mounts.current->destroyedEventCode : ScoreEvent::MountDestroyed;
  const bool wasWalker = player->effects->Has(EffectId::GroundMount);
  if (!player->mounts->TakeDamage(damage)) return false;

  AnnounceLocally(reward);
  const Ref<PlayerController> local = PlayerController::Local();
  if (local && wasWalker && local->effects->Has(EffectId::FlyingMount)) local->WalkerBrokenFromTheAir.Raise();
  CountKillFor(hitKind, weaponName);
  return true;
}

// The shooter sees the kill at once, without waiting for the victim's word.
void DamageIntake::ShowPredictedDeath(HitKind hitKind, int weaponId, const std::string& weaponName) {
  CountKillFor(hitKind, weaponName);
  const FlagCarrier& carrier = *player->flagCarrier;
  if (carrier.carryingFlag) {
    AnnounceLocally(ScoreEvent::FlagCarrierKill);
    if (!MatchNetworkPlayer::IsUnrankedMatch()) QuestMediator::NotifyFlagCarrierKilled();
    // Both flags are tried, and the one whose carrier is this player's anchor is released; a flag
    // held by someone else keeps its carrier.
    for (const Ref<CaptureFlag>& flag : {MatchSceneInitializer::teamOneFlag, MatchSceneInitializer::teamTwoFlag}) {
      if (flag && flag->carrierTransform == carrier.flagDropAnchor->transform()) flag->ClearCarrier();
    }
  }
  if (StandsOnTeamPoint(player)) player->killCredit->hitOnShootersPoint = true;
  player->death->PlayDeathEffect(weaponId, player->myTransform->position(), player->myTransform->rotation());
  if (player->stateSync) player->stateSync->hidden = true;
}

// The sender has already applied the factors, so the amount is used as it comes.
// PredictRemoteDamage keeps this device's copy in step for its own later predictions; its answer
// is dropped, since the kill is counted on the device that dealt the hit.
void DamageIntake::TakeDamageFull(float amount, HitKind hitKind, int weaponId, Vector3 attackerPosition, int attackerId,
                                  std::string weaponName) {
  if (amount < 0 || player->sceneIsPeaceful) return;
  // A mount takes the hit in its rider's place.
  if (!player->mounts->mounted) player->vitals->PredictRemoteDamage(amount);
  ReceiveDamageLocal(hitKind, weaponId, weaponName, attackerId, amount, attackerPosition);
}

void DamageIntake::ReceiveDamageLocal(HitKind hitKind, int weaponId, const std::string& weaponName, int attackerId,
                                      float amount, Vector3 source) {
  if (!IsDefined(hitKind) || amount < 0) return;
  PlayHitFeedback(hitKind);
  if (!player->IsLocalAuthority() || player->get_IsDead() || spawnProtected) return;

  const Ref<NetworkIdentity>& identity = player->networkIdentity;
  const bool ownDoing = attackerId == 0 || (identity && attackerId == identity->get_Id());
  // Id 0 or the player's own id makes the hit his own doing. A creature's hit keeps its kind, so
  // that it is not reported as a suicide.
  const HitKind kind = ownDoing && hitKind != HitKind::Creature ? HitKind::Suicide : hitKind;
  PlayerVitals& vitals = *player->vitals;
  // Taken before the damage, so that a hit on a player already at 0 health does not report a
  // second death.
  const bool wasAlive = vitals.health > 0;
  AbsorbDamage(amount);
  if (wasAlive) {
    if (player->isMultiplayer && vitals.health <= 0)
      player->death->ReportKilled(kind, weaponId, weaponName, attackerId);
    vitals.SetSyncedLife(false, vitals.health + vitals.armour.get_Total(), vitals.armour.get_Total());
  }
  if (source != Vector3::zero && !IsStatusTick(kind)) {
    ShowDamageDirection(source);
    if (const Ref<PetBehaviour> pet = player->petKeeper->get_Pet()) pet->targeting.OnOwnerDamaged(kind, attackerId);
  }
}

// Consume is given the armour that remains, not the part that is lost. With 30 armour and 100
// health, a hit of 20 leaves 10 armour and full health; a hit of 50 gives armourLeft -20, so the
// armour goes to 0 and the health to 80.
void DamageIntake::AbsorbDamage(float amount) {
  // The mount takes the whole amount and nothing spills over to the rider, so the 1000 of
  // kEndsMount does not cost him armour or health.
  if (player->mounts->mounted) {
    player->mounts->TakeDamage(amount);
    return;
  }
  PlayerVitals& vitals = *player->vitals;
  const float armourLeft = vitals.armour.get_Total() - amount;
  vitals.armour.Consume(std::max(armourLeft, 0.f));
  if (armourLeft > 0) return;
  if (!player->isMultiplayer) CampaignLevelState::noDamageStar = false;
  if (vitals.health > 0) vitals.SetHealth(vitals.health + armourLeft);
}

void DamageIntake::PlayHitFeedback(HitKind hitKind) {
  const Ref<Transform>& body = player->myTransform;
  if (player->IsLocalAuthority()) {
    Ref<TimedNotice> notice;
    if (hitKind == HitKind::Poison) notice = Notice(&HudCombatFeedback::poisonNotice);
    if (hitKind == HitKind::Bleeding) notice = Notice(&HudCombatFeedback::bleedingNotice);
    if (notice) notice->Show();
  } else if (const Ref<EffectRing> ring = RingFor(hitKind);
             ring && !DeviceClass::IsLowEndDevice && !player->sceneIsPeaceful) {
    if (const auto effect = ring->NextFree(false)) effect->Activate(false, body->position(), body->rotation());
  }

  // The worn pools on this device are the local player's.
  const float armourLeft =
      player->IsLocalAuthority() ? player->vitals->armour.get_Total() : player->vitals->syncedArmour;
  // On the owner's device this runs before AbsorbDamage, so the hit that takes the last armour
  // still sounds like armour. Armour or a mount also replaces the head shot sound.
  if (armourLeft > 0 || player->mounts->mounted) {
    player->PlaySound(hitOnArmourClip);
  } else {
    player->PlaySound(hitKind == HitKind::HeadShot ? headShotClip : hitOnHealthClip);
  }
  StartCoroutine(HitFlash(hitKind == HitKind::Poison));
}

void DamageIntake::StartHitFlash() {
  StartCoroutine(HitFlash(false));
}

Routine DamageIntake::HitFlash(bool secondTexture) {
  if (player->sceneIsPeaceful) co_return;
  PlayerSkin& skin = *player->skin;
  skin.Wear(secondTexture ? SkinsStore::GetSolidGreenTexture() : SkinsStore::GetSolidRedTexture());
  // Held for the whole wait, so the mount that was tinted is the one restored, even if he has left
  // it by then.
  const Ref<MountObject> mount = player->mounts->current;
  if (mount) mount->SetSkinTexture(true, secondTexture);
  co_await WaitForSeconds(kHitFlashSeconds);
  // Read after the wait, so a skin changed during the flash is the one that comes back.
  skin.Wear(skin.texture);
  if (mount) mount->SetSkinTexture(false, false);
}

void DamageIntake::ShowDamageDirection(Vector3 attackerPosition) {
  const Ref<Transform>& body = player->myTransform;
  const Vector3 offset = attackerPosition - body->position();
  if (player->sceneIsPeaceful || (offset.x == 0 && offset.z == 0)) return;
  // Measured from +z towards +x. An offset of (-1, 0, 0) gives -90, which Repeat turns into 270.
  const float bearing = Mathf::Repeat(std::atan2(offset.x, offset.z) * Mathf::Rad2Deg, 360);
  if (player->hud) player->hud->feedback->ShowDamageDirection(bearing);

  // The HUD gets a world bearing, but the markers need the side relative to where the body faces.
  // Facing 350 with a bearing of 20 gives 30, the front; facing 90 with a bearing of 0 gives -90,
  // the left.
  const float side = Mathf::DeltaAngle(body->eulerAngles().y, bearing);
  if (side > -45 && side <= 45) hitMarkerFrontTime = hitMarkerDuration;
  if (side >= -135 && side < -45) hitMarkerLeftTime = hitMarkerDuration;
  if (side < -135 || side >= 135) hitMarkerBackTime = hitMarkerDuration;
  if (side > 45 && side <= 135) hitMarkerRightTime = hitMarkerDuration;
}

void DamageIntake::StartSpawnProtection() {
  spawnProtected = true;
  spawnProtectionTime = ComebackRules::Get().spawnProtectionSeconds;
}

void DamageIntake::EndSpawnProtection() {
  spawnProtected = false;
  spawnProtectionTime = 0;
}

bool DamageIntake::RunDownSpawnProtection() {
  // While he is dead RunDown is not called, so the protection keeps its remaining time.
  if (!player->get_IsDead() && RunDown(spawnProtectionTime)) spawnProtected = false;
  return spawnProtected;
}

void DamageIntake::RunDownHitMarkers() {
  for (float* marker : {&hitMarkerFrontTime, &hitMarkerLeftTime, &hitMarkerBackTime, &hitMarkerRightTime})
    RunDown(*marker);
}

}  // namespace quenzo
