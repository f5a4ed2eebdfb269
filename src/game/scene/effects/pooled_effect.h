#pragma once

#include "engine/scene/scene.h"

namespace quenzo {

class ParticleSystem;

// A ready-made burst of particles that an EffectRing hands out. It parks itself when its time is up.
class PooledEffect : public ScriptBehaviour {
 public:
  static void Describe(Schema<PooledEffect>& schema);

  // A held effect is not handed out again while it plays.
  void Activate(bool held, Vector3 position, Quaternion rotation);
  // The same, with the particles at a point of their own.
  void PlayAt(bool held, Vector3 position, Quaternion rotation, Vector3 particlePoint);

  bool inUse = false;
  Ref<ParticleSystem> particles;

 protected:
  virtual void SetEmitting(bool on);

  float lifetime = 0.3f;

 private:
  void Start() override;
  void Update() override;
  void Park();

  float remaining = -1;
};

// The same for an emitter whose particles may outlive the effect, so that its object stays active.
class LegacyPooledEffect : public PooledEffect {
 public:
  LegacyPooledEffect() { lifetime = 1.5f; }

 private:
  void SetEmitting(bool on) override;
};

}  // namespace quenzo
