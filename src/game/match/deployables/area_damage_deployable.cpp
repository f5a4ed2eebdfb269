/*
 * Runs a spinning device that strikes at an interval while it is operational. Each copy turns the
 * rotor and shows the working effects, but only the one with authority picks targets and deals
 * damage. Attack then has the strike's sound played through Fire, directly or by a remote call.
 */
#include "game/match/deployables/area_damage_deployable.h"

#include "engine//base/random.h"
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
#include "game/match/setup/target_scan.h"
#include "game/scene/audio/sound_effects.h"

namespace quenzo {

QUENZO_REGISTER(AreaDamageDeployable);

void AreaDamageDeployable::Describe(Schema<AreaDamageDeployable>& schema) {
  schema.Extends<NetworkedDeployable>()
      .Required("rotor", &AreaDamageDeployable::rotor)
      .Field("radius", &AreaDamageDeployable::radius)
      .Field("heightTolerance", &AreaDamageDeployable::heightTolerance)
      .Field("spinSpeed", &AreaDamageDeployable::spinSpeed)
      .Field("attackInterval", &AreaDamageDeployable::attackInterval)
      .Field("missChancePercent", &AreaDamageDeployable::missChancePercent)
      .Required("workingField", &AreaDamageDeployable::workingField)
      .Field("workingSound", &AreaDamageDeployable::workingSound)
      .Field("attackClip", &AreaDamageDeployable::attackClip);
}

void AreaDamageDeployable::UpdateActive() {
  NetworkedDeployable::UpdateActive();
  workingField->SetActive(get_Life().operational);
  if (workingSound) workingSound->SetActive(get_Life().operational && SoundOptions::SoundEnabled);
  if (!get_Life().operational) return;
  // The angle is read back and reduced each frame, 18 degrees for a 0.02 second frame at the
  // default speed. The local x and y angles are set to 0.
  rotor->set_localRotation(Quaternion::Euler(0, 0, rotor->localEulerAngles().z - Time::deltaTime() * spinSpeed));
  if (!IsAuthority() || nextAttackTime >= Time::time()) return;
  Attack();
  // Counted from now, not from the missed due time, so a slow frame does not cause a burst of
  // strikes.
  nextAttackTime = Time::time() + attackInterval;
}

void AreaDamageDeployable::Attack() {
  for (const Ref<Transform>& candidate : TargetScan::EnumerateTargets({get_Ownership().owner, false, true})) {
    const int draw = Random::Range(0, 100);
    // Each candidate gets its own draw: at 10 percent, draws 0 to 9 miss and 10 goes through.
    if (missChancePercent > draw || !candidate) continue;
    const Vector3 offset = candidate->position() - transform()->position();
    if (offset.y < -heightTolerance || offset.y > heightTolerance) continue;
    // Height is left out, being checked above. With radius 7, an offset of 3 and 6 across the
    // ground passes (45 against 49), while 5 and 5 does not (50).
    if (offset.x * offset.x + offset.z * offset.z > radius * radius) continue;
    DamageTarget(candidate->gameObject());
  }
  if (Networked()) {
    // RpcTarget::All includes this copy, so calling Fire here as well would play the sound twice.
    // It plays even when nothing was struck.
    View()->RPC(&NetworkedDeployable::FireRemote, RpcTarget::All);
  } else {
    Fire();
  }
}

void AreaDamageDeployable::Fire() {
  SoundEffects::PlayOneShot(audioSource, attackClip);
}

}  // namespace quenzo
