/*
 * Runs one reusable particle burst: Activate places it and starts the countdown, and Update parks
 * it when that ends. SetEmitting is the step that the legacy variant replaces.
 */
#include "game/scene/effects/pooled_effect.h"

#include "engine/render/effects/particle_system.h"
#include "game/scene/effects/pooling.h"

namespace quenzo {

QUENZO_REGISTER(PooledEffect);

void PooledEffect::Describe(Schema<PooledEffect>& schema) {
  schema.Required("particles", &PooledEffect::particles).Field("lifetime", &PooledEffect::lifetime);
}

QUENZO_REGISTER(LegacyPooledEffect);

void PooledEffect::Start() {
  // An effect activated before its first Start is left playing.
  if (remaining < 0) Park();
}

void PooledEffect::Update() {
  if (RunsOut(remaining)) Park();
}

void PooledEffect::Activate(bool held, Vector3 position, Quaternion rotation) {
  inUse = held;
  remaining = lifetime;
  transform()->set_position(position);
  transform()->set_rotation(rotation);
  // Off first, so that an effect that is still playing bursts again.
  SetEmitting(false);
  SetEmitting(true);
}

void PooledEffect::PlayAt(bool held, Vector3 position, Quaternion rotation, Vector3 particlePoint) {
  Activate(held, position, rotation);
  if (transform()->childCount() > 0) particles->transform()->set_position(particlePoint);
}

void PooledEffect::Park() {
  transform()->set_position(kParkingPoint);
  // Undoes the separate point that PlayAt may have set. Particles on the effect's own object are
  // left out, since the reset would move the effect off its parking point.
  if (particles->transform() != transform()) particles->transform()->set_localPosition(Vector3::zero);
  inUse = false;
  SetEmitting(false);
}

void PooledEffect::SetEmitting(bool on) {
  particles->enableEmission = on;
  gameObject()->SetActive(on);
}

// Leaves the object active, because deactivating it would cut off particles still in the air.
void LegacyPooledEffect::SetEmitting(bool on) {
  particles->enableEmission = on;
}

}  // namespace quenzo
