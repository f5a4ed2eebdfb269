/*
 * Applies statuses to a player and shows them, on his own machine and on the copies others see.
 * ApplyStatusRpc sends a status to the other players and runs ApplyStatusLocal here; SendStatusTo
 * reaches a single player. A status with a duration is kept in timedStatuses until
 * ExpireTimedEntries or EndStatusNow removes it, while one with duration 0 just plays its effect.
 * StartStatusEffect and EndTimedStatus are a pair: what the first leaves switched on for a timed
 * status, the second has to undo.
 */
#include "engine/net/network_view.h"
#include "game/match/hud/match_hud.h"
#include "game/match/hud/timed_notice.h"
#include "game/match/player/player_controller.h"
#include "game/match/player/player_support.h"
#include "game/match/player_parts/game_object_stack_pool.h"
#include "game/match/setup/target_scan.h"
#include "game/scene/effects/effect_pools_holder.h"

namespace quenzo {

using namespace player_support;

namespace {

constexpr char kEffectFolder[] = "match/player_effects/";
constexpr char kSlamEffect[] = "ground_slam";
constexpr char kStunEffect[] = "stun_wave";
constexpr float kFlourishSeconds = 2;
// A peer's word for a duration is believed up to this.
constexpr float kLongestStatus = 600;

// With no positive length given, Show is called without one. A missing notice is passed over.
void ShowNotice(Ref<TimedNotice> MatchHud::* which, float seconds = 0) {
  const Ref<TimedNotice> notice = Notice(which);
  if (!notice) return;
  if (seconds > 0) {
    notice->Show(seconds);
  } else {
    notice->Show();
  }
}

void HideNotice(Ref<TimedNotice> MatchHud::* which) {
  if (const Ref<TimedNotice> notice = Notice(which)) notice->Hide();
}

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
    flames->transform()->SetParent(body);
    // Set after the parent, because a local position counts from it; a pooled object may still
    // carry the offset of its last use.
    flames->transform()->set_localPosition(Vector3::zero);
  }
  return flames;
}

void ShowFireSweep(const Ref<Transform>& body) {
  const Ref<EffectPoolsHolder>& pools = EffectPoolsHolder::instance;
  if (pools && pools->fireSweepPrefab)
    Instantiate(pools->fireSweepPrefab, body->position(), body->rotation())->SetActive(true);
}

// Ticks still to come are held in the local player's list, whoever their target is. So each
// machine that receives the cleansing stops the ticks it deals itself. The entries are set to 0
// and stay in the list.
void StopTicksOn(const Ref<IDamageable>& target) {
  if (!PlayerController::Local()) return;
  for (StatusEffectHit& hit : PlayerController::Local()->pendingEffects) {
    if (hit.target == target) hit.remaining = 0;
  }
}

}  // namespace

void PlayerController::ApplyStatusRpc(StatusKind kind, float duration) {
  // Sent to the others alone, since the line below applies the status here at once; sending to
  // everyone would apply it twice on this machine.
  if (isMultiplayer) photonView->RPC(&PlayerController::ApplyStatusLocal, RpcTarget::Others, kind, duration);
  ApplyStatusLocal(kind, duration);
}

void PlayerController::SendStatusTo(NetworkPlayer player, StatusKind kind, float duration) {
  // Does nothing offline, and this machine does not apply the status to itself here.
  if (isMultiplayer) photonView->RPC(&PlayerController::ApplyStatusLocal, player, kind, duration);
}

void PlayerController::ApplyStatusLocal(StatusKind kind, float duration) {
  // Drops an unknown kind and a duration outside 0 to 600 s, as these values can come from another
  // machine.
  if (!IsDefined(kind) || duration < 0 || duration > kLongestStatus) return;
  if (duration > 0) {
    const auto running = std::ranges::find(timedStatuses, kind, &TimedStatus::kind);
    if (running != timedStatuses.end()) {
      *running = running->Renewed(duration);
      // A running status gets a new time but does not start its effect again. Starting Burning
      // twice would overwrite status1Effect, and the first flames would never return to their
      // pool.
      return;
    }
    timedStatuses.emplace_back(kind, duration);
  }
  StartStatusEffect(kind, duration);
}

bool PlayerController::HasTimedStatus(StatusKind kind) const {
  return std::ranges::find(timedStatuses, kind, &TimedStatus::kind) != timedStatuses.end();
}

void PlayerController::EndStatusNow(StatusKind kind) {
  // The entry goes first and the effect ends only if there was one, so ending a status that is not
  // running does nothing.
  if (std::erase_if(timedStatuses, [kind](const TimedStatus& status) { return status.kind == kind; }))
    EndTimedStatus(kind);
}

void PlayerController::ExpireTimedEntries() {
  // Walks a copy, because EndStatusNow erases from the list itself and would break a loop running
  // over it.
  for (const TimedStatus& status : std::vector(timedStatuses)) {
    if (status.endTime < Time::time()) EndStatusNow(status.kind);
  }
}

void PlayerController::StartStatusEffect(StatusKind kind, float duration) {
  const bool local = IsLocalAuthority();
  switch (kind) {
    case StatusKind::Burning:
      if (local) ShowNotice(&MatchHud::burningNotice, duration);
      // Flames are for copies, and only with a duration, since EndTimedStatus is what gives them
      // back. The local player gets a notice instead.
      if (!local && duration > 0) status1Effect = SetOnFire(myTransform);
      break;
    case StatusKind::GroundSlam:
      PlaySound(status2Clip);
      AttachNamedEffect(kSlamEffect);
      break;
    case StatusKind::Stunned:
      // Without a duration nothing would ever end it.
      if (!local || duration == 0) break;
      isStunned = true;
      PlaySound(status3Clip);
      break;
    case StatusKind::Shielded:
      if (local) ShowNotice(&MatchHud::shieldNotice, duration);
      Show(status4Marker, !local);
      break;
    case StatusKind::FireSweep:
      PlaySound(status5Clip);
      ShowFireSweep(myTransform);
      break;
    case StatusKind::Burst:
      // Bursts appear at the targets found around the player; Backfire below puts a single one on
      // the player himself.
      for (const Ref<Transform>& target : TargetScan::EnumerateTargets(this))
        ShowBurstAt(target->position());
      break;
    case StatusKind::StunWave:
      if (local) ShowNotice(&MatchHud::stunWaveNotice);
      AttachNamedEffect(kStunEffect);
      break;
    case StatusKind::Revived:
      if (!local) ShowBriefly(status8Object, kFlourishSeconds);
      break;
    case StatusKind::Rewound:
      PlaySound(status10Clip);
      if (local) ShowNotice(&MatchHud::rewindNotice);
      if (!local) ShowBriefly(status10Object, kFlourishSeconds);
      break;
    case StatusKind::Backfire:
      ShowBurstAt(myTransform->position());
      break;
    case StatusKind::Cleansed:
      // Stops the damage ticks as well as the visible fire, as the two are kept apart: hits in
      // pendingEffects, the status in timedStatuses.
      StopTicksOn(damageComponent);
      EndStatusNow(StatusKind::Burning);
      break;
    // Nothing to show, but with a duration they are still in timedStatuses, so HasTimedStatus
    // reports them while they last.
    case StatusKind::Pulling:
    case StatusKind::Lifted:
      break;
  }
}

void PlayerController::EndTimedStatus(StatusKind kind) {
  if (kind == StatusKind::Stunned) isStunned = false;
  if (kind == StatusKind::Burning) {
    if (IsLocalAuthority()) HideNotice(&MatchHud::burningNotice);
    const auto pool = Pool(&EffectPoolsHolder::stackPool);
    // The exchange empties the field as the flames go back, so the same object is not released to
    // the pool twice.
    if (pool && status1Effect) pool->Release(std::exchange(status1Effect, nullptr));
  }
  if (kind == StatusKind::Shielded) {
    if (IsLocalAuthority()) HideNotice(&MatchHud::shieldNotice);
    Show(status4Marker, false);
  }
}

void PlayerController::AttachNamedEffect(const std::string& effectName) {
  const auto prefab = Resources::Load<GameObject>(kEffectFolder + effectName);
  // The effect hangs on the player and removes itself after 2 s, so no status has to end it.
  if (prefab) Destroy(Instantiate(prefab, myTransform), kFlourishSeconds);
}

}  // namespace quenzo
