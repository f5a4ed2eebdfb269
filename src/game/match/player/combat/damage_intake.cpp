// A hit on a player, as it arrives on the device that resolved it and on all the others.
#include <algorithm>
#include <cmath>

#include "engine/net/network_view.h"
#include "game/core/definitions/global_definitions.h"
#include "game/core/definitions/rules_of_play.h"
#include "game/core/platform/device_class.h"
#include "game/match/flags/capture_flag.h"
#include "game/match/hud/match_hud.h"
#include "game/match/modes/capture_point.h"
#include "game/match/network/match_network_player.h"
#include "game/match/network/player_state_sync.h"
#include "game/match/player/combat/combat_support.h"
#include "game/match/player/flag_carrier.h"
#include "game/match/player/hit_kind.h"
#include "game/match/player/player_balance.h"
#include "game/match/player/player_controller.h"
#include "game/match/player/player_effects.h"
#include "game/match/player/player_mounts.h"
#include "game/match/player/player_skin.h"
#include "game/match/player/player_statuses.h"
#include "game/match/player/player_vitals.h"
#include "game/match/setup/match_scene_initializer.h"
#include "game/match/weapons/mount_object.h"
#include "game/online/config/experiment_cohort.h"
#include "game/progression/quests/quest_mediator.h"
#include "game/progression/rating/performance_balancer.h"
#include "game/scene/effects/hit_effect.h"
#include "game/scene/effects/hit_effect_pool.h"

namespace quenzo {

using namespace combat_support;

namespace {

// Sent in place of the true amount, so that every device agrees with this one about the outcome.
constexpr float kEndsMount = 1000;
constexpr float kEndsLife = 10000;
// With more messages than this in one burst, the device is catching up and skips effects.
constexpr int kMostMessagesForEffects = 14;

// The balancer's boost replaces the attacker's own factor and is not multiplied with it. Without
// an attacker the factor is 1.
float AttackFactor(const Ref<PlayerController>& attacker, const std::string& weaponName) {
  const Ref<PerformanceBalancer> balancer =
      ExperimentCohort::UseBalancer ? PerformanceBalancer::get_Instance() : nullptr;
  if (balancer && balancer->IsItemBoostWeapon(weaponName)) return balancer->GetItemBoostFactor();
  return attacker ? attacker->balance->get_AttackFactor() : 1;
}

// Credits the local player's weapon. Hits by a deployable or from a mount are left out, as is a
// hit without a weapon name.
void CountKillFor(HitKind kind, const std::string& weaponName) {
  const Ref<PlayerController> local = PlayerController::Local();
  if (!local || weaponName.empty() || kind == HitKind::Deployable || kind == HitKind::Mount) return;
  local->tallies.CountHitByWeapon(weaponName);
}

bool StandsOnTeamPoint(const Ref<PlayerController>& victim) {
  const Ref<PlayerController> local = PlayerController::Local();
  if (!GlobalDefinitions::isCapturePoints || !local) return false;
  return std::ranges::any_of(CapturePoint::standing, [&](const Ref<CapturePoint>& point) {
    // Only points that the local player's own team holds count, and empty entries in the list are
    // passed over.
    return point && point->ownerTeam == local->team && std::ranges::count(point->players, victim) > 0;
  });
}

}  // namespace

// Runs where the hit was resolved: scales the damage, predicts the outcome, sends the result to
// the others and then applies it here. The victim's own device skips the prediction.
void PlayerController::ReceiveDamage(float amount, HitKind hitKind, int weaponId, Vector3 attackerPosition,
                                     int attackerId, const std::string& weaponName) {
  if (GlobalDefinitions::InDesignatedScene || effectsFlag) return;
  // All scaling happens here, once; the receivers take the amount as it comes. An amount of 50
  // with `damageTakenFactor` 1, attack 1.2 and defence 1.5 gives 40, and a shield with a share of
  // 0.5 would leave 20.
  float damage = damageTakenFactor * amount * AttackFactor(Local(), weaponName) / balance->get_DefenceFactor();
  if (statuses->HasTimedStatus(StatusKind::Shielded)) damage *= RulesOfPlay::Get().shieldedDamageShare;

  // A mounted victim ends in this branch whether or not the mount breaks, so his own life is not
  // touched by the prediction.
  if (!IsLocalAuthority() && mounts->mounted) {
    if (PredictMountLoss(damage, hitKind, weaponName)) damage = kEndsMount;
  } else if (!IsLocalAuthority() && vitals->syncedLife > 0) {
    // A hit that he survives marks a possible assist, which PlayDeathEffect announces if he dies
    // later. A predicted kill clears the mark, so the killer does not get an assist as well.
    assistPending = !vitals->PredictRemoteDamage(damage);
    if (!assistPending) {
      ShowPredictedDeath(hitKind, weaponId, weaponName);
      damage = kEndsLife;
    }
  }
  if (isMultiplayer) {
    photonView->RPC(&PlayerController::TakeDamageFull, RpcTarget::Others, damage, hitKind, weaponId, attackerPosition,
                    attackerId, weaponName);
  }
  ReceiveDamageLocal(hitKind, weaponId, weaponName, attackerId, damage, attackerPosition);
}

bool PlayerController::PredictMountLoss(float damage, HitKind hitKind, const std::string& weaponName) {
  // The reward and the kind of mount are read before TakeDamage, which may end the mount that they
  // describe.
  const ScoreEvent reward = mounts->current ? mounts->current->destroyedEventCode : ScoreEvent::MountDestroyed;
  const bool wasWalker = effects->Has(EffectId::GroundMount);
  if (!mounts->TakeDamage(damage)) return false;

  AnnounceLocally(reward);
  const Ref<PlayerController> local = Local();
  // Raised only when a walking mount is broken by a local player who is himself on a flying one.
  if (local && wasWalker && local->effects->Has(EffectId::FlyingMount)) local->WalkerBrokenFromTheAir.Raise();
  CountKillFor(hitKind, weaponName);
  return true;
}

// The shooter sees the kill at once, without waiting for the victim's word.
void PlayerController::ShowPredictedDeath(HitKind hitKind, int weaponId, const std::string& weaponName) {
  CountKillFor(hitKind, weaponName);
  if (flagCarrier->carryingFlag) {
    AnnounceLocally(ScoreEvent::FlagCarrierKill);
    if (!MatchNetworkPlayer::IsUnrankedMatch()) QuestMediator::NotifyFlagCarrierKilled();
    for (const Ref<CaptureFlag>& flag : {MatchSceneInitializer::teamOneFlag, MatchSceneInitializer::teamTwoFlag}) {
      // Compares with this victim's own anchor, so that a flag carried by someone else stays with
      // its carrier.
      if (flag && flag->carrierTransform == flagCarrier->flagDropAnchor->transform()) flag->ClearCarrier();
    }
  }
  if (StandsOnTeamPoint(this)) isTeamTarget = true;
  // This also sets `deathEffectShown`, so that the victim's own DeathEffectRpc, arriving later,
  // does not normally show the death a second time.
  PlayDeathEffect(weaponId, myTransform->position(), myTransform->rotation());
  // Hides the copy at once; a player without a `transformSync` has nothing to hide.
  if (transformSync) transformSync->hidden = true;
}

void PlayerController::TakeDamageFull(float amount, HitKind hitKind, int weaponId, Vector3 attackerPosition,
                                      int attackerId, std::string weaponName) {
  // A negative amount would add life, so it is dropped before it reaches the vitals.
  if (amount < 0 || GlobalDefinitions::InDesignatedScene) return;
  // A mount takes the hit in its rider's place.
  if (!mounts->mounted) vitals->PredictRemoteDamage(amount);
  ReceiveDamageLocal(hitKind, weaponId, weaponName, attackerId, amount, attackerPosition);
}

void PlayerController::DeathEffectRpc(Vector3 position, Quaternion rotation) {
  // The message carries no weapon, so the plain variant is shown.
  if (IsCalledByOwner()) PlayDeathEffect(kPlainWeaponId, position, rotation);
}

void PlayerController::PlayDeathEffect(int variant, Vector3 position, Quaternion rotation) {
  // The exchange stands first so that the flag is set in both cases. In `sessionScorePenaltyMode`
  // the effect plays on each call, otherwise only until the flag is reset.
  if (!std::exchange(deathEffectShown, true) || sessionScorePenaltyMode) {
    // 14 waiting messages still allow the effect and 15 do not. The sound below plays either way.
    const bool hasTime = GlobalDefinitions::NetworkPeerInt() <= kMostMessagesForEffects;
    if (const auto effect = hasTime && HitEffectPool::instance ? HitEffectPool::instance->NextFree() : nullptr) {
      effect->Show(DeviceClass::IsLowEndDevice ? kPlainWeaponId : variant, false, skin->texture, position, rotation);
    }
    PlaySound(deathSound);
  }
  // Taking the mark clears it, so one mark gives one announcement, even if the death is reported
  // twice.
  if (!isMine && std::exchange(assistPending, false)) AnnounceLocally(ScoreEvent::Assist);
}

void PlayerController::ShowDamageDirection(Vector3 attackerPosition) {
  const Vector3 offset = attackerPosition - myTransform->position();
  // An attacker straight above or below, or at the same spot, has no direction to show.
  if (sceneIsPeaceful || (offset.x == 0 && offset.z == 0)) return;
  // With x first, the angle runs clockwise from +z: an offset of (1, 0, 0) gives 90, and (-1, 0,
  // 0) gives -90, which Repeat turns into 270.
  const float bearing = Mathf::Repeat(std::atan2(offset.x, offset.z) * Mathf::Rad2Deg, 360);
  if (hud) hud->ShowDamageDirection(bearing);

  // The HUD gets the bearing in the world, but the markers need it relative to where the player
  // faces. Facing 80 with the attacker at 350 gives -90, which lights the left marker.
  const float side = Mathf::DeltaAngle(myTransform->eulerAngles().y, bearing);
  if (side > -45 && side <= 45) hitMarkerFrontTime = hitMarkerDuration;
  if (side >= -135 && side < -45) hitMarkerLeftTime = hitMarkerDuration;
  if (side < -135 || side >= 135) hitMarkerBackTime = hitMarkerDuration;
  if (side > 45 && side <= 135) hitMarkerRightTime = hitMarkerDuration;
}

}  // namespace quenzo
