/*
 * Plays short particle bursts from a ring of reusable sparks. NextFree picks a spark, the caller
 * starts it with PlayAt, and its own Update parks it again when the countdown ends.
 */
#include "game/scene/effects/impact_spark_pool.h"

#include "engine/render/effects/particle_system.h"
#include "game/core/platform/device_class.h"
#include "game/scene/effects/pooling.h"

namespace quenzo {

QUENZO_REGISTER(ImpactSpark);

void ImpactSpark::Describe(Schema<ImpactSpark>& schema) {
  schema.Field("lifetime", &ImpactSpark::lifetime).Required("emitter", &ImpactSpark::emitter);
}

QUENZO_REGISTER(ImpactSparkPool);

void ImpactSpark::Start() {
  // A spark played before its Start has a running countdown and must stay where it is.
  if (remainingTime < 0) Park();
}

void ImpactSpark::Update() {
  if (RunsOut(remainingTime)) Park();
}

void ImpactSpark::PlayAt(bool hold, Vector3 position, Quaternion rotation) {
  // Park clears `held`, so it has to come before the new value is stored.
  Park();  // One that is still playing bursts again.
  held = hold;
  remainingTime = lifetime;
  transform()->set_position(position);
  transform()->set_rotation(rotation);
  emitter->enableEmission = true;
  gameObject()->SetActive(true);
}

void ImpactSpark::Park() {
  transform()->set_position(kParkingPoint);
  emitter->enableEmission = false;
  held = false;
  gameObject()->SetActive(false);
}

void ImpactSparkPool::Start() {
  if (DeviceClass::IsLowEndDevice) Destroy(gameObject());
  instance = this;
  transform()->set_position(Vector3::zero);
  effects = ComponentsOfChildren<ImpactSpark>(transform());
}

Ref<ImpactSpark> ImpactSparkPool::NextFree(bool force) {
  // A spark played without a hold counts as free at once and may be restarted in mid-burst.
  return NextInRing(effects, cursor, &ImpactSpark::held, force);
}

}  // namespace quenzo
