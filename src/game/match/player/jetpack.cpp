/*
 * Shows and sounds the jetpack, which appears as wings in the peaceful scene. The wearer's device
 * goes through SendWorn and SetThrusting, which change its own state and message the others; those
 * run ShowWorn and ShowThrust, and both accept a call from the owner alone. FollowJumpControl
 * turns the jump control into thrust, and the thrusting flag it leads to keeps the wings beating.
 */
#include "game/match/player/jetpack.h"

#include "engine/animation/animation.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/net/network_view.h"
#include "engine/render/effects/particle_system.h"
#include "game/core/definitions/sound_options.h"
#include "game/match/player/player_controller.h"
#include "game/match/player/player_effects.h"
#include "game/match/player/player_mounts.h"
#include "game/match/player/player_support.h"
#include "game/match/state/local_player_flags.h"
#include "game/match/weapons/mount_object.h"

namespace quenzo {

using namespace player_support;

QUENZO_REGISTER(Jetpack);

void Jetpack::Describe(Schema<Jetpack>& schema) {
  schema.Required("player", &Jetpack::player)
      .Field("model", &Jetpack::model)
      .Field("wingsRoot", &Jetpack::wingsRoot)
      .Field("wings", &Jetpack::wings)
      .Field("roar", &Jetpack::roar)
      .Field("wingsSound", &Jetpack::wingsSound)
      .Field("jets", &Jetpack::jets)
      .Field("leftWing", &Jetpack::leftWing)
      .Field("rightWing", &Jetpack::rightWing)
      .Field("putOnClip", &Jetpack::putOnClip)
      .Remote("RpcSetEffectThreeVisual", &Jetpack::ShowWorn)
      .Remote("RpcSetEffectState", &Jetpack::ShowThrust);
}

void Jetpack::SetWorn(bool on) {
  if (player->IsLocalAuthority()) {
    SendWorn(on);
  } else {
    ShowWorn(on);
  }
}

void Jetpack::SendWorn(bool on) {
  LocalPlayerFlags::Current().localFlying = on;
  if (on) player->PlaySound(putOnClip);
  // Other scenes send nothing from here; only the wings are announced this way.
  if (player->sceneIsPeaceful && player->isMultiplayer)
    player->networkView->RPC(&Jetpack::ShowWorn, RpcTarget::Others, on);
}

// Sends true without looking at the state, so it is to be called only while the jetpack is worn.
void Jetpack::ShowWornTo(NetworkPlayer newcomer) {
  player->networkView->RPC(&Jetpack::ShowWorn, newcomer, true);
}

void Jetpack::ShowWorn(bool on) {
  if (!player->IsCalledByOwner()) return;
  worn = on;
  if (on) player->PlaySound(putOnClip);
  if (player->sceneIsPeaceful) {
    Show(wingsRoot, on);
    Show(wings, on);
  } else {
    Show(model, on);
    // A mount has a part of its own that is shown and hidden together with the pack.
    if (player->mounts->current) Show(player->mounts->current->flaggedObject, on);
  }
  if (on) return;
  // Taking the pack off also stops its jets. Putting it on does not start them, which is left to
  // ShowThrust.
  for (const Ref<ParticleSystem>& jet : jets)
    jet->enableEmission = false;
}

void Jetpack::FollowJumpControl(bool jumpHeld) {
  const bool thrust = LocalPlayerFlags::Current().localFlying && jumpHeld;
  // Sends only on a change: holding jump through a hundred calls gives one message at the press
  // and one at the release. Losing the pack with jump still held counts as a release.
  if (std::exchange(thrustSent, thrust) != thrust) SetThrusting(thrust);
}

void Jetpack::SetThrusting(bool on) {
  StoreThrust(on);
  if (player->isMultiplayer) player->networkView->RPC(&Jetpack::ShowThrust, RpcTarget::Others, on);
}

void Jetpack::ShowThrust(bool on) {
  if (!player->IsCalledByOwner()) return;
  StoreThrust(on);
  for (const Ref<ParticleSystem>& jet : jets)
    jet->enableEmission = on;
}

void Jetpack::StoreThrust(bool on) {
  thrusting = on;
  // The roar stays silent under the FlyingMount effect, and the peaceful scene has the sound of
  // the wings instead.
  if (!player->sceneIsPeaceful)
    Show(roar, on && SoundOptions::SoundEnabled && !player->effects->Has(EffectId::FlyingMount));
}

// Has to be called repeatedly while thrusting, since it restarts the clip and the sound whenever
// they have run out.
void Jetpack::KeepWingsBeating() {
  if (!player->sceneIsPeaceful || !thrusting) return;
  for (const Ref<Animation>& wing : {leftWing, rightWing}) {
    // The wearer's own device skips the animation but still plays the sound below.
    if (!player->isMine && wing && !wing->isPlaying()) wing->Play();
  }
  if (SoundOptions::SoundEnabled && wingsSound && !wingsSound->isPlaying()) wingsSound->Play();
}

}  // namespace quenzo
