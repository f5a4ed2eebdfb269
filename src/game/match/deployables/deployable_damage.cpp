// How a deployable is hurt and destroyed. The owner's copy keeps the true health; an attacker's copy only guesses, so
// that it can show the wreck at once.

#include "engine/animation/animation.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/net/multiplayer.h"
#include "engine/net/network_view.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/ui/text/text_mesh.h"
#include "game/match/deployables/networked_deployable.h"
#include "game/match/hud/match_announcer.h"
#include "game/match/matchmaking/match_mode_state.h"
#include "game/match/network/match_network_player.h"
#include "game/match/network/network_identity.h"
#include "game/match/player/hit_kind.h"
#include "game/match/player/kill_credit.h"
#include "game/match/player/message_feed.h"
#include "game/match/player/network_player_link.h"
#include "game/match/player/player_controller.h"
#include "game/match/setup/match_scene_initializer.h"
#include "game/match/state/match_type.h"
#include "game/match/state/mode_flags.h"
#include "game/scene/audio/sound_effects.h"

namespace quenzo {

namespace {

constexpr float kSureKill = 10000;  // What an attacker sends once its own guess has run out.
constexpr float kFlashSeconds = 0.1f;

std::string NicknameOf(const Ref<GameObject>& networkPlayerObject) {
  const Ref<MatchNetworkPlayer> record =
      networkPlayerObject ? networkPlayerObject->GetComponent<MatchNetworkPlayer>() : nullptr;
  return record ? record->nickname : "";
}

}  // namespace

void NetworkedDeployable::ApplyDamage(Ref<IDamageable>, HitKind, int, const std::string&, int attackerId,
                                      float amount) {
  ApplyDamageCore(attackerId, amount);
}

void NetworkedDeployable::TakeDamage(int attackerId, float amount) {
  ApplyDamageCore(attackerId, amount);
}

void NetworkedDeployable::ApplyDamageCore(int attackerId, float amount) {
  // Hits on a peaceful map, or on a deployable still in its owner's hand, are dropped before
  // anything changes, so no call is sent for them.
  if (MatchType::Current().OnPeacefulMap || !life.placed) return;
  if (!Networked()) return ReceiveDamage(true, 0, amount);
  // Only another client's guess is kept here: the owner's copy subtracts the hit once, when its call comes back.
  if (!ownership.isMine) {
    life.health -= amount;
    if (life.health < 0) {
      // With 20 health left here and a hit of 25, the guess falls to -5 and the wreck shows at
      // once. The call then carries 10000 in place of 25, so that the owner's copy falls too even
      // if it had counted more health.
      Die(true);
      amount = kSureKill;
    }
  }
  View()->RPC(&NetworkedDeployable::RpcDamage, RpcTarget::All, amount, true, attackerId);
}

void NetworkedDeployable::RpcDamage(float amount, bool playHitSound, int attackerId) {
  // A negative amount would add health, and a NaN would upset the comparisons in ReceiveDamage, so
  // both are refused before health is touched.
  if (!std::isfinite(amount) || amount < 0) return;
  ReceiveDamage(playHitSound, attackerId, amount);
}

// Every copy flashes and may play the sound, but past the two returns only the owner's copy, or
// the offline one, changes health. That copy alone decides the death and tells the others.
void NetworkedDeployable::ReceiveDamage(bool playHitSound, int attackerId, float amount) {
  RestartDamageFlash();
  if (playHitSound) SoundEffects::PlayOneShot(audioSource, hitClip);
  if (life.destroyed) return;
  if (Networked() && !ownership.isMine) return;
  life.health -= amount;
  if (Networked()) View()->RPC(&NetworkedDeployable::SyncHealth, RpcTarget::Others, life.health);
  // Exactly 0 still stands: 50 health survives a hit of 50 and falls to one of 51.
  if (life.health >= 0) return;
  life.health = 0;
  if (!Networked()) return Die(playHitSound);
  // The death call is buffered, so a later joiner gets it too, while the credit below goes only to
  // those in the room now. The hit sound flag travels on as the choice between exploding and
  // quietly breaking.
  View()->RPC(&NetworkedDeployable::DieRemote, RpcTarget::AllBuffered, playHitSound);
  View()->RPC(&NetworkedDeployable::KilledBy, RpcTarget::All, attackerId);
}

void NetworkedDeployable::RestartDamageFlash() {
  // A flash still running would turn the body white in the middle of the new red phase, so it is
  // stopped first.
  StopCoroutine(&NetworkedDeployable::DamageFlash);
  StartCoroutine(&NetworkedDeployable::DamageFlash);
}

Routine NetworkedDeployable::DamageFlash() {
  const Ref<Material> material = bodyRenderer->material();
  material->SetColor(properties::kColor, Color(1, 1, 1, 1));
  co_await NextFrame();
  material->SetColor(properties::kColor, Color(1, 0, 0, 1));
  co_await WaitForSeconds(kFlashSeconds);
  material->SetColor(properties::kColor, Color(1, 1, 1, 1));
}

// Health heard from the owner never rises, so a late or reordered message cannot mend a wreck.
void NetworkedDeployable::SyncHealth(float value) {
  // An attacker that has already guessed 70 ignores a reported 70 and takes a reported 50.
  if (FromOwner() && value < life.health) life.health = value;
}

void NetworkedDeployable::SendStateTo(NetworkPlayer player) {
  View()->RPC(&NetworkedDeployable::SyncHealth, player, life.health);
}

void NetworkedDeployable::DieRemote(bool explode) {
  if (FromOwner()) Die(explode);
}

void NetworkedDeployable::Die(bool explode) {
  // The first call wins: a copy that died by its own guess ignores the owner's later call, so the
  // effects and the delayed Remove run once.
  if (std::exchange(life.destroyed, true)) return;
  if (ownerLabel) ownerLabel->gameObject()->SetActive(false);
  if (boxCollider) boxCollider->set_enabled(false);
  if (body) body->isKinematic = true;
  SoundEffects::PlayOneShot(audioSource, explode ? explodeClip : breakClip);
  if (explode) {
    if (explosionObject) explosionObject->SetActive(true);
    if (deployAnimation) deployAnimation->Play(kExplodeClip);
    if (onDestroyed) onDestroyed();
  } else if (deployAnimation) {
    deployAnimation->Play(kBreakClip);
  }
  if (soundObject) soundObject->SetActive(false);
  if (placedObject) placedObject->SetActive(false);
  Invoke(&NetworkedDeployable::Remove, removeDelay);
}

void NetworkedDeployable::Dismantle() {
  if (!Networked()) return Die(false);
  // Once the wreck is showing, a further request sends nothing.
  if (life.destroyed || !View()) return;
  View()->RPC(&NetworkedDeployable::DieQuietly, RpcTarget::AllBuffered);
}

void NetworkedDeployable::DieQuietly() {
  if (FromOwner()) Die(false);
}

void NetworkedDeployable::KilledBy(int attackerId) {
  if (!FromOwner()) return;
  const Ref<PlayerController> local = PlayerController::Local();
  std::string killer;
  // Each client looks up the killer by id, but only on the killer's own machine is the match the
  // local player, who books the kill. When no id matches, killer stays empty and the feed line is
  // still added.
  for (const Ref<PlayerController>& player : MatchSceneInitializer::players) {
    if (!player || !player->networkLink->record) continue;
    if (!player->networkIdentity || player->networkIdentity->get_Id() != attackerId) continue;
    killer = player->networkLink->record->nickname;
    if (player == local) {
      local->killCredit->AddKill(attackerId, HitKind::DeployableDestroyed);
      if (kind == DeployableKind::ShieldWall && local->announcer)
        local->announcer->AddScoreEvent(ScoreEvent::BarrierDestroyed);
    }
    break;
  }
  if (local && ownership.ownerObject)
    local->feed->AddFeedLineWithTable(killer, HitKind::DeployableDestroyed, NicknameOf(ownership.ownerObject), "");
}

bool NetworkedDeployable::CanBeHitBy(Ref<PlayerController> attacker) {
  // ApplyDamage does not ask this itself, so a caller such as DamageTarget has to ask first.
  // Offline and in co-op the answer is no for every attacker.
  if (!Networked() || ModeFlags::Current().isCoop) return false;
  if (attacker == ownership.owner) return false;
  // A deployable whose owner is unknown is fair game outside team modes, and safe in them.
  if (MatchModeState::IsTeamMode())
    return ownership.owner && attacker && ownership.owner->get_Team() != attacker->get_Team();
  return true;
}

}  // namespace quenzo
