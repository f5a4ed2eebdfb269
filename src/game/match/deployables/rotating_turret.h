#pragma once

#include "engine/net/network_stream.h"
#include "game/match/deployables/networked_deployable.h"

namespace quenzo {

class ParticleSystem;

// A deployable that turns a head towards the nearest foe it can see, sweeps from side to side while it sees none, and
// fires once it points close enough. The head turns about its local z axis, which points up, and the barrel about
// its local x axis. The owner's copy streams the head's turn, after the pose that `DeployablePoseStream` streams.
class RotatingTurret : public NetworkedDeployable, public StreamObserver {
 public:
  static void Describe(Schema<RotatingTurret>& schema);

  // From b to a, in [-180, 180] degrees.
  static float AngleDelta(float a, float b);

  Ref<Transform> yawPart;  // Also where its sight rays begin.
  Ref<Transform> pitchPart;
  float sweepOffset = 0;  // Degrees of the idle turn still to go.
  float sweepSpeed = 20;  // Degrees a second.
  float sweepRange = 60;
  float maxAimElevation = 75;
  float destroyedPitchLimit = -60;
  float yawSpeed = 220;
  float pitchSpeed = 30;
  float fireCooldown = 0;  // Seconds to the next shot.

 protected:
  Routine CreateSearchRoutine() override;
  void UpdateWithoutTarget() override;
  void UpdateWithTarget() override;
  void UpdateWhenDestroyed() override;
  void OnSerializeView(NetworkStream& stream, const MessageInfo& info) override;

 private:
  void TurnPitchBy(float degrees);
};

// A turret with a gun: every copy shows the flash and plays the sound, and the owner's copy casts the shot.
class GunTurret : public RotatingTurret {
 public:
  static void Describe(Schema<GunTurret>& schema);

  Ref<ParticleSystem> muzzleFlash;
  Ref<Transform> shotEffect;  // Dropped out of sight on each shot, and risen back.
  Ref<AudioClip> shotClip;
  Ref<Transform> muzzle;
  Ref<Transform> barrelEnd;  // With `muzzle`, gives the shot's direction.
  float hiddenHeight = -1000;
  float riseSpeed = 500;  // Of the shot effect, units a second.
  float spread = 0.015f;

 protected:
  void UpdateActive() override;
  void Fire() override;

 private:
  void StopMuzzleFlash();
};

}  // namespace quenzo
