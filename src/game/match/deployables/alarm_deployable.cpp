/*
 * Turns having a target into a spinning, sounding alarm on each copy. The hooks for having and
 * lacking a target call Switch on a change of state, which sets the local flag and sends it to the
 * others. There SetAlarmRemote checks the sender and uses the same SetAlarmActive, while
 * UpdateActive turns the parts from the flag alone.
 */
#include "game/match/deployables/alarm_deployable.h"

#include "engine//audio/audio_source.h"
#include "engine/animation/animation.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/net/network_view.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/ui/text/text_mesh.h"
#include "game/core/definitions/sound_options.h"

namespace quenzo {

QUENZO_REGISTER(AlarmDeployable);

namespace {

constexpr float kSpinSpeed = 180;  // Degrees a second.

}  // namespace

void AlarmDeployable::Describe(Schema<AlarmDeployable>& schema) {
  schema.Extends<NetworkedDeployable>()
      .Field("loopClip", &AlarmDeployable::loopClip)
      .Required("sightHead", &AlarmDeployable::sightHead)
      .Required("beacon", &AlarmDeployable::beacon)
      .Remote("SetAlarmActive", &AlarmDeployable::SetAlarmRemote);
}

Routine AlarmDeployable::CreateSearchRoutine() {
  // With the turret variant off, the search never reads the elevation limit, so the 0 restricts
  // nothing.
  return aim.LineOfSightSearch(transform(), sightHead, false, 0, range);
}

void AlarmDeployable::UpdateWithoutTarget() {
  TickSearch();
  // Testing the flag first keeps this from sending a message every frame.
  if (active) Switch(false);
}

void AlarmDeployable::UpdateWithTarget() {
  if (!active) Switch(true);
}

// Here, and on the others' copies.
void AlarmDeployable::Switch(bool on) {
  SetAlarmActive(on);
  if (Networked()) View()->RPC(&AlarmDeployable::SetAlarmRemote, RpcTarget::Others, on);
}

void AlarmDeployable::SetAlarmRemote(bool on) {
  if (FromOwner()) SetAlarmActive(on);
}

void AlarmDeployable::SetAlarmActive(bool on) {
  // A repeated state must not restart the loop from its beginning.
  if (on == active) return;
  active = on;
  if (!audioSource) return;
  if (!on) return audioSource->Stop();
  // The flag is already set by now, so with sound off the alarm still spins, silently.
  if (!SoundOptions::SoundEnabled) return;
  audioSource->loop = true;
  audioSource->clip = loopClip;
  audioSource->Play();
}

void AlarmDeployable::UpdateActive() {
  NetworkedDeployable::UpdateActive();
  if (!active) return;
  sightHead->Rotate(Vector3(0, 0, kSpinSpeed * Time::deltaTime()), Space::Self);
  beacon->Rotate(Vector3(kSpinSpeed * Time::deltaTime(), 0, 0), Space::Self);
}

void AlarmDeployable::SendStateTo(NetworkPlayer player) {
  NetworkedDeployable::SendStateTo(player);
  // Switch sends changes only, so this player needs the current state told to it directly.
  View()->RPC(&AlarmDeployable::SetAlarmRemote, player, active);
}

}  // namespace quenzo
