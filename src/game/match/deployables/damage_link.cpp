/*
 * Binds the deployable to one random victim and forwards half of the damage it receives.
 * UpdateActive looks for a victim once the thing is placed, on the owner's copy or offline, and
 * tries again each frame until one is found. From then on it watches that victim, and announces
 * and dismantles itself when the victim dies or vanishes.
 */
#include "game/match/deployables/damage_link.h"

#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/base/random.h"
#include "game/match/network/match_network_player.h"
#include "game/match/player/damageable.h"
#include "game/match/player/hit_kind.h"
#include "game/match/player/player_controller.h"
#include "game/match/setup/match_scene_initializer.h"
#include "game/scene/audio/sound_effects.h"
#include "protocol/game_modes.h"

namespace quenzo {
namespace {

std::vector<Ref<IDamageable>> PlayersOpenTo(const Ref<PlayerController>& attacker) {
  std::vector<Ref<IDamageable>> open;
  for (const Ref<PlayerController>& player : MatchSceneInitializer::players) {
    if (!player || player == attacker) continue;
    // The owner is left out above, and the receiver itself decides whether this attacker may hurt
    // it.
    const Ref<IDamageable> receiver = player->damageComponent;
    if (!receiver->IsDead() && receiver->CanBeHitBy(attacker)) open.push_back(receiver);
  }
  return open;
}

}  // namespace

QUENZO_REGISTER(DamageLink);

void DamageLink::UpdateActive() {
  NetworkedDeployable::UpdateActive();
  if (get_Life().destroyed) return;
  if (!linked && get_Life().placed && (!MatchNetworkPlayer::IsMultiplayer() || get_Ownership().isMine)) AcquireTarget();
  // The linked flag stays set when the victim's object disappears, which tells a lost victim from
  // one not yet found.
  if (!linked || VictimIsInPlay()) return;
  AnnounceDestroyed();
  Dismantle();
}

void DamageLink::AcquireTarget() {
  // Players are picked only in networked modes other than co-op; otherwise the victim is a
  // creature.
  if (MatchNetworkPlayer::IsMultiplayer() && PlayerController::MatchMode() != GameMode::kCoop) {
    const std::vector<Ref<IDamageable>> candidates = PlayersOpenTo(get_Ownership().owner);
    if (!candidates.empty()) victim = Random::Pick(candidates);
  } else if (!MatchSceneInitializer::creatureObjects.empty()) {
    const Ref<GameObject> creature = Random::Pick(MatchSceneInitializer::creatureObjects);
    if (creature) victim = creature->GetComponent<IDamageable>();
  }
  linked = static_cast<bool>(victim);
}

void DamageLink::ApplyDamage(Ref<IDamageable> attacker, HitKind hitKind, int weaponId, const std::string&,
                             int attackerId, float amount) {
  // Without a living victim the hit is dropped whole, with no flash or sound.
  if (!VictimIsInPlay()) return;
  RestartDamageFlash();
  SoundEffects::PlayOneShot(GetComponent<AudioSource>(), hitClip);
  // A hit of 40 passes on 20. The attacker and weapon id are kept, but the weapon name is replaced
  // by this item's tag.
  victim->ApplyDamage(std::move(attacker), hitKind, weaponId, get_Ownership().itemTag, attackerId, amount / 2);
}

}  // namespace quenzo
