/*
 * Steers a two-part head, yaw and pitch, towards a target or through random idle sweeps, and
 * shoots when the yaw error is small. Turning works on an error of current minus wanted angle,
 * which one helper measures and another turns into a step for the frame. In a networked match a
 * shot goes out as a call to the copies; each plays the flash and sound, but only the owner's goes
 * on to cast the ray and deal damage.
 */
#include "game/match/deployables/rotating_turret.h"

#include "engine//audio/audio_source.h"
#include "engine/animation/animation.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/base/random.h"
#include "engine/net/network_view.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/effects/particle_system.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/ui/text/text_mesh.h"
#include "game/core/util/game_util.h"
#include "game/match/player/player_controller.h"
#include "game/match/player/weapon_firing.h"
#include "game/scene/audio/sound_effects.h"

namespace quenzo {

QUENZO_REGISTER(RotatingTurret);
QUENZO_REGISTER(GunTurret);

namespace {

constexpr float kLeastSweep = 0.5f;
constexpr float kLevelPitch = 1;
constexpr float kLeastTurn = 0.001f;
constexpr float kFiringCone = 10;  // Degrees of yaw error within which it fires.
constexpr float kShotLength = 100;
constexpr float kFlashHold = 1.1f;  // Of the fire interval.
constexpr float kRisenBelow = -200;
constexpr float kImpactLift = 0.001f;

// Of a step towards an error: the speed's share of a frame, never past the error itself.
float StepTowards(float delta, float speed) {
  // Zero must leave early, since the next line divides by it.
  if (delta == 0) return 0;
  // The sign is opposite to the error. At speed 220 and a frame of 0.02 s the step is 4.4 degrees:
  // an error of 10 gives -4.4, while an error of 3 is cut to -3.
  float step = -(speed * Time::deltaTime() * std::abs(delta)) / delta;
  if (std::abs(step) > std::abs(delta)) step = -delta;
  return step;
}

}  // namespace

void RotatingTurret::Describe(Schema<RotatingTurret>& schema) {
  // The two parts are required because the turning code uses them without a null check.
  schema.Extends<NetworkedDeployable>()
      .Required("yawPart", &RotatingTurret::yawPart)
      .Required("pitchPart", &RotatingTurret::pitchPart)
      .Field("sweepSpeed", &RotatingTurret::sweepSpeed)
      .Field("sweepRange", &RotatingTurret::sweepRange)
      .Field("maxAimElevation", &RotatingTurret::maxAimElevation)
      .Field("destroyedPitchLimit", &RotatingTurret::destroyedPitchLimit)
      .Field("yawSpeed", &RotatingTurret::yawSpeed)
      .Field("pitchSpeed", &RotatingTurret::pitchSpeed);
}

float RotatingTurret::AngleDelta(float a, float b) {
  if (a < 0) a += 360;
  if (b < 0) b += 360;
  float c = a - b;
  // Takes the short way round: a = 10 and b = 350 give -340, which becomes 20. One correction is
  // enough only for angles within a turn of zero.
  if (std::abs(c) > 180) c += a > b ? -360 : 360;
  return c;
}

Routine RotatingTurret::CreateSearchRoutine() {
  return aim.LineOfSightSearch(transform(), yawPart, true, maxAimElevation, range);
}

void RotatingTurret::TurnPitchBy(float degrees) {
  pitchPart->Rotate(Vector3::right, degrees, Space::Self);
}

void RotatingTurret::UpdateWithoutTarget() {
  TickSearch();
  // Under half a degree counts as arrived. The next sweep is then drawn, up to 30 degrees either
  // way with the default range, and turning resumes on the following frame.
  if (std::abs(sweepOffset) < kLeastSweep) {
    sweepOffset = Random::Range(-sweepRange * 0.5f, sweepRange * 0.5f);
  } else {
    const float step = Time::deltaTime() * sweepSpeed * (sweepOffset > 0 ? 1.f : -1.f);
    sweepOffset -= step;
    yawPart->set_localRotation(Quaternion::Euler(0, 0, yawPart->localEulerAngles().z + step));
  }
  const float pitch = pitchPart->localEulerAngles().x;
  // Levels the barrel the short way: a pitch of 20 is turned down towards 0, one of 350 up towards
  // 360.
  if (std::abs(pitch) > kLevelPitch) TurnPitchBy(Time::deltaTime() * pitchSpeed * (pitch < 180 ? -1.f : 1.f));
}

void RotatingTurret::UpdateWithTarget() {
  const Vector3 toTarget(aim.target->position().x - yawPart->position().x, 0,
                         aim.target->position().z - yawPart->position().z);
  float heading = Vector3::Angle(Vector3::forward, toTarget);
  // `Angle` has no sign, so the side comes from x: a target at x = -1, z = 0 gives -90, which
  // `AngleDelta` reads as 270.
  if (toTarget.x < 0) heading = -heading;
  const float delta = AngleDelta(yawPart->eulerAngles().y, heading);
  const float step = StepTowards(delta, yawSpeed);
  if (std::abs(step) > kLeastTurn) yawPart->Rotate(Vector3::forward, step, Space::Self);

  const Vector3 aimPoint = aim.target->position() + DeployableAim::AimOffsetOf(aim.target, true);
  const float distance = Vector3::Distance(aimPoint, transform()->position());
  // Negative pitch aims upwards: an aim point 3 above the head at distance 30 gives about -5.7
  // degrees. The test for zero distance avoids a division by zero.
  const float wanted = distance > 0 ? -std::atan((aimPoint.y - yawPart->position().y) / distance) * 180 / Mathf::PI : 0;
  const float pitchStep = StepTowards(AngleDelta(pitchPart->localEulerAngles().x, wanted), pitchSpeed);
  if (std::abs(pitchStep) > kLeastTurn) TurnPitchBy(pitchStep);

  // Uses the error from before this frame's turn. The cooldown runs only inside the cone, so
  // losing the aim pauses it.
  if (std::abs(delta) >= kFiringCone) return;
  fireCooldown -= Time::deltaTime();
  if (fireCooldown >= 0) return;
  if (Networked()) {
    View()->RPC(&NetworkedDeployable::FireRemote, RpcTarget::All);
  } else {
    Fire();
  }
  fireCooldown = fireInterval;
}

// A wreck's barrel droops until it is taken away.
void RotatingTurret::UpdateWhenDestroyed() {
  if (pitchPart->rotation().x > destroyedPitchLimit) TurnPitchBy(pitchSpeed * Time::deltaTime());
}

// The copies show where the head points.
void RotatingTurret::OnSerializeView(NetworkStream& stream, const MessageInfo& info) {
  if (stream.isWriting()) {
    stream.SendNext(yawPart->localRotation());
    stream.SendNext(pitchPart->localRotation());
    return;
  }
  // Both values are read, in the order they were sent, before anything is rejected, so that the
  // stream stays in step for whatever is read next.
  const Quaternion yaw = stream.ReceiveNext<Quaternion>();
  const Quaternion pitch = stream.ReceiveNext<Quaternion>();
  // Only the owner may turn the head, and a wreck ignores poses that arrive late.
  if (!View() || info.sender.ID != View()->ownerId() || get_Life().destroyed) return;
  yawPart->set_localRotation(yaw);
  pitchPart->set_localRotation(pitch);
}

void GunTurret::Describe(Schema<GunTurret>& schema) {
  schema.Extends<RotatingTurret>()
      .Field("muzzleFlash", &GunTurret::muzzleFlash)
      .Field("shotEffect", &GunTurret::shotEffect)
      .Field("shotClip", &GunTurret::shotClip)
      .Field("muzzle", &GunTurret::muzzle)
      .Field("barrelEnd", &GunTurret::barrelEnd)
      .Field("hiddenHeight", &GunTurret::hiddenHeight)
      .Field("riseSpeed", &GunTurret::riseSpeed)
      .Field("spread", &GunTurret::spread)
      .Method("StopMuzzleFlash", &GunTurret::StopMuzzleFlash);
}

void GunTurret::UpdateActive() {
  RotatingTurret::UpdateActive();
  if (!shotEffect) return;
  const float y = shotEffect->localPosition().y;
  // From -1000 at 500 units a second the climb to -200 takes 1.6 s, and each shot starts it again.
  if (y < kRisenBelow) shotEffect->set_localPosition({0, y + riseSpeed * Time::deltaTime(), 0});
}

void GunTurret::Fire() {
  if (!barrelEnd || !muzzle) return;
  if (shotEffect) shotEffect->set_localPosition({0, hiddenHeight, 0});
  SoundEffects::PlayOneShot(audioSource, shotClip);
  if (muzzleFlash) {
    muzzleFlash->enableEmission = true;
    muzzleFlash->Play();
  }
  // Drops the stop still pending from the previous shot, which would otherwise cut this flash
  // short. With an interval of 0.1 the flash is held for 0.11 s.
  CancelInvoke(&GunTurret::StopMuzzleFlash);
  Invoke(&GunTurret::StopMuzzleFlash, fireInterval * kFlashHold);
  // Everything above is for show and runs on each copy; from here on a single copy decides the
  // hit.
  if (Networked() && !get_Ownership().isMine) return;

  Vector3 direction = barrelEnd->position() - muzzle->position();
  // The offset is added to a direction that is not normalised, so moving `barrelEnd` closer to
  // `muzzle` widens the spread. At a gap of 1, an offset of 0.015 on one axis is about 0.9
  // degrees.
  direction.x += Random::Range(-spread, spread);
  direction.y += Random::Range(-spread, spread);
  direction.z += Random::Range(-spread, spread);
  RaycastHit hit;
  if (!Physics::Raycast(muzzle->position(), direction, hit, kShotLength, GameUtil::MaskExceptSensors())) return;
  const Ref<PlayerController> local = PlayerController::Local();
  if (Networked() && !local) return;
  const Ref<Transform> root = hit.collider->transform()->root();
  // A shot that meets the local player's own body counts as a character hit but deals no damage;
  // anything else is left to `DamageTarget`, which also runs offline.
  const bool characterHit =
      root && local && root == local->myTransform ? true : DamageTarget(hit.collider->gameObject());
  if (!Networked()) return;
  if (!local->networkView) return;
  // Sent through the player's view, not the turret's. The small lift along the normal keeps the
  // impact from lying exactly in the surface.
  local->networkView->RPC(&WeaponFiring::ReceiveShotImpact, RpcTarget::All, characterHit,
                          hit.point + hit.normal * kImpactLift, Quaternion::FromToRotation(Vector3::up, hit.normal));
}

void GunTurret::StopMuzzleFlash() {
  if (muzzleFlash) muzzleFlash->enableEmission = false;
}

}  // namespace quenzo
