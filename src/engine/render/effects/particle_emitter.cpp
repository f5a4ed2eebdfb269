/*
 * Leaves movement and timing to ParticleSystem and replaces what a particle is born with, its size
 * and velocity.
 */
#include "engine/render/effects/particle_emitter.h"

namespace quenzo {

QUENZO_REGISTER(ParticleEmitter);

void ParticleEmitter::Describe(Schema<ParticleEmitter>& schema) {
  schema.Extends<ParticleSystem>()
      .Field("emit", &ParticleEmitter::emit)
      .Field("minSize", &ParticleEmitter::minSize)
      .Field("maxSize", &ParticleEmitter::maxSize)
      .Field("worldVelocity", &ParticleEmitter::worldVelocity)
      .Field("localVelocity", &ParticleEmitter::localVelocity)
      .Field("rndVelocity", &ParticleEmitter::rndVelocity);
}

ParticleSystem::Particle ParticleEmitter::Spawn() const {
  // The base still chooses place, colour, lifetime and spin; its size and velocity are overwritten
  // below.
  Particle particle = ParticleSystem::Spawn();
  particle.size = Between(minSize, maxSize);
  // Spawn answers in the system's own space, so the world velocity is turned into it before the
  // sum.
  particle.velocity = localVelocity + transform()->InverseTransformDirection(worldVelocity) +
                      Vector3::Scale(rndVelocity, {Between(-1, 1), Between(-1, 1), Between(-1, 1)});
  return particle;
}

}  // namespace quenzo
