/*
 * Applies statuses to a player and shows each one in the form that suits the device: notices and
 * the stun for the player himself, flames, marker and sparkles on the copies others see.
 * ApplyStatusRpc and SendStatusTo carry a status across the network to ApplyStatusLocal, which
 * checks it, records it in timedStatuses if it has a duration, and hands it to StartStatusEffect.
 * ExpireTimedStatuses later ends what has run out through EndStatusNow and EndTimedStatus. The
 * slow-down takes a path of its own: one countdown and a global speed factor, put back to 1 by
 * RunDownSlow.
 */
#include "game/match/player/player_statuses.h"

#include "engine/audio/audio_clip.h"
#include "engine/net/network_view.h"
#include "game/match/hud/hud_combat_feedback.h"
#include "game/match/hud/match_hud.h"
#include "game/match/hud/timed_notice.h"
#include "game/match/player/damage_dealer.h"
#include "game/match/player/player_controller.h"
#include "game/match/player/player_support.h"
#include "game/match/player_parts/game_object_stack_pool.h"
#include "game/match/setup/target_scan.h"
#include "game/progression/appearance/equipped_items.h"
#include "game/scene/effects/effect_pools_holder.h"

namespace quenzo {

using namespace player_support;

namespace {

constexpr char kSlamEffect[] = "ground_slam";
constexpr char kStunEffect[] = "stun_wave";
// How long the sparkle of a revival or a rewind stays on a copy.
constexpr float kFlourishSeconds = 2;
// A peer's word for a duration is believed up to this.
constexpr float kLongestStatus = 600;

// With seconds at 0 the notice is shown by its own Show() without a time, so a status without a
// duration still gets its notice.
void ShowNotice(Ref<TimedNotice> HudCombatFeedback::* which, float seconds = 0) {
  const Ref<TimedNotice> notice = Notice(which);
  if (!notice) return;
  if (seconds > 0) {
    notice->Show(seconds);
  } else {
    notice->Show();
  }
}

void HideNotice(Ref<TimedNotice> HudCombatFeedback::* which) {
  if (const Ref<TimedNotice> notice = Notice(which)) notice->Hide();
}

// Null when the scene has no pools holder; the callers then leave the effect out.
Ref<GameObjectStackPool> Pool(Ref<GameObjectStackPool> EffectPoolsHolder::* which) {
  return EffectPoolsHolder::instance ? (*EffectPoolsHolder::instance).*which : nullptr;
}

void ShowBurstAt(Vector3 position) {
  const auto pool = Pool(&EffectPoolsHolder::burstPool);
  if (const Ref<GameObject> burst = pool ? pool->Take() : nullptr) burst->transform()->set_position(position);
}

Ref<GameObject> SetOnFire(const Ref<Transform>& body) {
  const auto pool = Pool(&EffectPoolsHolder::stackPool);
  const Ref<GameObject> flames = pool ? pool->Take() : nullptr;
  if (flames) {
    // The parent comes first, because the local position is measured from it: zero then means the
    // body's own origin.
    flames->transform()->SetParent(body);
    flames->transform()->set_localPosition(Vector3::zero);
  }
  return flames;
}

void ShowFireSweep(const Ref<Transform>& body) {
  const Ref<EffectPoolsHolder>& pools = EffectPoolsHolder::instance;
  if (pools && pools->fireSweepPrefab)
    Instantiate(pools->fireSweepPrefab, body->position(), body->rotation())->SetActive(true);
}

// Status ticks are stopped at the dealer's end: each device asks its own local player to stop
// those he deals to the target.
void StopTicksOn(const Ref<IDamageable>& target) {
  if (const Ref<PlayerController> local = PlayerController::Local()) local->damageDealer->StopStatusEffectsOn(target);
}

}  // namespace

QUENZO_REGISTER(PlayerStatuses);

void PlayerStatuses::Describe(Schema<PlayerStatuses>& schema) {
  schema.Required("player", &PlayerStatuses::player)
      .Field("shieldMarker", &PlayerStatuses::shieldMarker)
      .Field("reviveSparkle", &PlayerStatuses::reviveSparkle)
      .Field("rewindSparkle", &PlayerStatuses::rewindSparkle)
      .Field("groundSlamClip", &PlayerStatuses::groundSlamClip)
      .Field("stunClip", &PlayerStatuses::stunClip)
      .Field("fireSweepClip", &PlayerStatuses::fireSweepClip)
      .Field("rewindClip", &PlayerStatuses::rewindClip)
      .Remote("RpcStatus", &PlayerStatuses::ApplyStatusLocal)
      .Remote("ApplySlowLocal", &PlayerStatuses::ApplySlowLocal);
}

void PlayerStatuses::SendSlow(float slowFactor, float slowDuration) {
  if (!player->isMultiplayer) return ApplySlowLocal(slowFactor, slowDuration);
  // The call goes to the owner of the view alone, since the speed factor is kept on his device.
  // Offline the same method is called directly.
  const Ref<NetworkView> view = player->get_NetworkView();
  view->RPC(&PlayerStatuses::ApplySlowLocal, view->owner(), slowFactor, slowDuration);
}

void PlayerStatuses::ApplySlowLocal(float slowFactor, float slowDuration) {
  // Without time to run down, the speed would never come back.
  if (!player->IsLocalAuthority() || slowDuration <= 0 || slowFactor < 0) return;
  // The factor is global to the device, hence the authority check above: a slow on a copy would
  // change the wrong player's speed. A second slow replaces the first instead of multiplying with
  // it: 0.5 for 3 seconds followed by 0.8 for 1 second leaves 0.8, and full speed after 1 second.
  EquippedItems::SetGlobalFactor(slowFactor);
  slowDownSecondsLeft = slowDuration;
}

void PlayerStatuses::RunDownSlow() {
  // RunDown answers true only in the frame that ends the countdown, so the factor is reset once
  // and not overwritten each frame.
  if (RunDown(slowDownSecondsLeft)) EquippedItems::SetGlobalFactor(1);
}

void PlayerStatuses::ApplyStatusRpc(StatusKind kind, float duration) {
  // The others get the call over the network while this device applies the status directly below,
  // so it takes effect here at once and also works offline.
  if (player->isMultiplayer)
    player->networkView->RPC(&PlayerStatuses::ApplyStatusLocal, RpcTarget::Others, kind, duration);
  ApplyStatusLocal(kind, duration);
}

void PlayerStatuses::SendStatusTo(NetworkPlayer target, StatusKind kind, float duration) {
  // Offline there is nobody to send to, and nothing happens.
  if (player->isMultiplayer) player->networkView->RPC(&PlayerStatuses::ApplyStatusLocal, target, kind, duration);
}

void PlayerStatuses::ApplyStatusLocal(StatusKind kind, float duration) {
  if (!IsDefined(kind) || duration < 0 || duration > kLongestStatus) return;
  if (duration > 0) {
    // A kind is listed at most once. Renewing it returns before StartStatusEffect, so a second
    // burn neither takes more flames from the pool nor plays a sound again.
    const auto running = std::ranges::find(timedStatuses, kind, &TimedStatus::kind);
    if (running != timedStatuses.end()) {
      *running = running->Renewed(duration);
      return;
    }
    // Only a status with a duration is listed. One with 0 goes straight to its effect and is never
    // seen by HasTimedStatus or ended by ExpireTimedStatuses.
    timedStatuses.emplace_back(kind, duration);
  }
  StartStatusEffect(kind, duration);
}

bool PlayerStatuses::HasTimedStatus(StatusKind kind) const {
  return std::ranges::find(timedStatuses, kind, &TimedStatus::kind) != timedStatuses.end();
}

void PlayerStatuses::EndStatusNow(StatusKind kind) {
  // The ending runs only if an entry was really removed, so a call for a status that is not
  // running changes nothing.
  if (std::erase_if(timedStatuses, [kind](const TimedStatus& status) { return status.kind == kind; }))
    EndTimedStatus(kind);
}

void PlayerStatuses::ExpireTimedStatuses() {
  // Walks over a copy, because EndStatusNow erases from timedStatuses and would invalidate the
  // iterators of a loop over the list itself.
  for (const TimedStatus& status : std::vector(timedStatuses)) {
    if (status.endTime < Time::time()) EndStatusNow(status.kind);
  }
}

void PlayerStatuses::StartStatusEffect(StatusKind kind, float duration) {
  const bool local = player->IsLocalAuthority();
  switch (kind) {
    case StatusKind::Burning:
      if (local) ShowNotice(&HudCombatFeedback::burningNotice, duration);
      // Flames are taken only with a duration: EndTimedStatus is what gives them back, and it runs
      // only for listed statuses.
      if (!local && duration > 0) flames = SetOnFire(player->myTransform);
      break;
    case StatusKind::GroundSlam:
      player->PlaySound(groundSlamClip);
      player->AttachNamedEffect(kSlamEffect);
      break;
    case StatusKind::Stunned:
      // Without a duration nothing would ever end it.
      if (!local || duration == 0) break;
      isStunned = true;
      player->PlaySound(stunClip);
      break;
    case StatusKind::Shielded:
      if (local) ShowNotice(&HudCombatFeedback::shieldNotice, duration);
      // The marker is for the others to see; the player himself has the notice.
      Show(shieldMarker, !local);
      break;
    case StatusKind::FireSweep:
      player->PlaySound(fireSweepClip);
      ShowFireSweep(player->myTransform);
      break;
    case StatusKind::Burst:
      for (const Ref<Transform>& target : TargetScan::EnumerateTargets(player))
        ShowBurstAt(target->position());
      break;
    case StatusKind::StunWave:
      if (local) ShowNotice(&HudCombatFeedback::stunWaveNotice);
      player->AttachNamedEffect(kStunEffect);
      break;
    case StatusKind::Revived:
      if (!local) ShowBriefly(reviveSparkle, kFlourishSeconds);
      break;
    case StatusKind::Rewound:
      player->PlaySound(rewindClip);
      if (local) ShowNotice(&HudCombatFeedback::rewindNotice);
      if (!local) ShowBriefly(rewindSparkle, kFlourishSeconds);
      break;
    case StatusKind::Backfire:
      ShowBurstAt(player->myTransform->position());
      break;
    case StatusKind::Cleansed:
      // Stops the ticks as well as the burning status, which would otherwise keep its notice or
      // flames until its time was up.
      StopTicksOn(player->damageComponent);
      EndStatusNow(StatusKind::Burning);
      break;
    // These have nothing to show at the start, but with a duration they are still listed, so
    // HasTimedStatus can be asked about them.
    case StatusKind::Pulling:
    case StatusKind::Lifted:
      break;
  }
}

// Undoes what StartStatusEffect left standing. Kinds not named here leave nothing behind that
// needs ending.
void PlayerStatuses::EndTimedStatus(StatusKind kind) {
  if (kind == StatusKind::Stunned) isStunned = false;
  if (kind == StatusKind::Burning) {
    if (player->IsLocalAuthority()) HideNotice(&HudCombatFeedback::burningNotice);
    const auto pool = Pool(&EffectPoolsHolder::stackPool);
    // The exchange empties flames as they go back, so this player keeps no hold on an object that
    // the pool may lend to someone else.
    if (pool && flames) pool->Release(std::exchange(flames, nullptr));
  }
  if (kind == StatusKind::Shielded) {
    if (player->IsLocalAuthority()) HideNotice(&HudCombatFeedback::shieldNotice);
    Show(shieldMarker, false);
  }
}

}  // namespace quenzo
