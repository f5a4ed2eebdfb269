#pragma once

#include "engine/render/effects/particle_system.h"

namespace quenzo {

// A particle system that is given ranges of size and plain velocities in place of a start size and speed.
class ParticleEmitter : public ParticleSystem {
 public:
  static void Describe(Schema<ParticleEmitter>& schema);

  bool emit = true;
  float minSize = 0.1f;
  float maxSize = 0.2f;
  Vector3 worldVelocity;
  Vector3 localVelocity;
  Vector3 rndVelocity;  // Up to this much either way along each axis.

 private:
  Particle Spawn() const override;
  bool IsEmitting() const override { return emit && enableEmission; }
};

}  // namespace quenzo
