/*
 * Small independent components that control how an effect's particles start, scale and end. Three
 * of them work on a delay: they stop emission, and two of these also destroy the object later, so
 * that particles already in the air can finish. The scaler rewrites its emitters each frame from
 * values recorded at the start, and the debris burst does all its work once, in Start.
 */
#include "game/scene/effects/particle_controls.h"

#include "engine/base/random.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/effects/particle_emitter.h"
#include "engine/render/effects/particle_system.h"

namespace quenzo {

QUENZO_REGISTER(ParticleLifetimeDestroyer);

void ParticleLifetimeDestroyer::Describe(Schema<ParticleLifetimeDestroyer>& schema) {
  schema.Field("keepAlive", &ParticleLifetimeDestroyer::keepAlive)
      .Field("minDuration", &ParticleLifetimeDestroyer::minDuration)
      .Field("maxDuration", &ParticleLifetimeDestroyer::maxDuration);
}

QUENZO_REGISTER(TimedEmitterStop);

void TimedEmitterStop::Describe(Schema<TimedEmitterStop>& schema) {
  schema.Field("delay", &TimedEmitterStop::delay);
}

QUENZO_REGISTER(EmitterShutdown);

void EmitterShutdown::Describe(Schema<EmitterShutdown>& schema) {
  schema.Field("emitters", &EmitterShutdown::emitters)
      .Field("startDelay", &EmitterShutdown::startDelay)
      .Field("destroyDelay", &EmitterShutdown::destroyDelay);
}

QUENZO_REGISTER(ParticleScaler);

void ParticleScaler::Describe(Schema<ParticleScaler>& schema) {
  schema.Field("scale", &ParticleScaler::scale).Field("emitters", &ParticleScaler::emitters);
}

QUENZO_REGISTER(DebrisBurst);

void DebrisBurst::Describe(Schema<DebrisBurst>& schema) {
  schema.Required("fragmentPrefab", &DebrisBurst::fragmentPrefab)
      .Field("spread", &DebrisBurst::spread)
      .Field("upSpeed", &DebrisBurst::upSpeed)
      .Field("count", &DebrisBurst::count)
      .Field("countVariation", &DebrisBurst::countVariation)
      .Field("upwardOnly", &DebrisBurst::upwardOnly);
}

Routine ParticleLifetimeDestroyer::BurnOut() {
  co_await WaitForSeconds(Random::Range(minDuration, maxDuration));
  // While keepAlive is set the effect burns on past its random time, and goes out once the flag is
  // cleared.
  co_await WaitWhile([this] { return keepAlive; });
  Log::Debug("Putting out {}", name());
  float longestLife = 0;
  for (const Ref<ParticleSystem>& system : GetComponentsInChildren<ParticleSystem>()) {
    // The longest particle life sets the delay before removal: with systems of 2 and 5 seconds the
    // object goes after 5, when the last particle emitted has had its full life.
    longestLife = Mathf::Max(longestLife, system->startLifetime);
    system->enableEmission = false;
  }
  // Tells the components on this object and its children that the effect is going out, while they
  // still exist.
  gameObject()->BroadcastMessage("Extinguish");
  Destroy(gameObject(), longestLife);
}

void TimedEmitterStop::StopEmitter() {
  if (const Ref<ParticleSystem> emitter = GetComponent<ParticleSystem>()) emitter->enableEmission = false;
}

void EmitterShutdown::ShutDown() {
  // With no emitters the object is not destroyed either.
  if (emitters.empty()) return;
  emitters.front()->emit = false;
  Destroy(gameObject(), destroyDelay);
}

void ParticleScaler::Start() {
  // Recorded once, before the first Update changes anything; an emitter added to the list later is
  // not scaled.
  for (const Ref<ParticleEmitter>& emitter : emitters) {
    initials.push_back({emitter, emitter->minSize, emitter->maxSize, emitter->worldVelocity, emitter->localVelocity,
                        emitter->rndVelocity, emitter->transform()->localScale()});
  }
}

void ParticleScaler::Update() {
  for (const Initial& initial : initials) {
    // Scaling from the recorded value keeps the factor from compounding: a size of 0.5 at scale 2
    // stays 1 in each frame instead of doubling again, and scale 1 restores the original. Values
    // that other code writes to these fields are overwritten in the next frame.
    initial.emitter->minSize = initial.minSize * scale;
    initial.emitter->maxSize = initial.maxSize * scale;
    initial.emitter->worldVelocity = initial.worldVelocity * scale;
    initial.emitter->localVelocity = initial.localVelocity * scale;
    initial.emitter->rndVelocity = initial.rndVelocity * scale;
    initial.emitter->transform()->set_localScale(initial.localScale * scale);
  }
}

void DebrisBurst::Start() {
  // Varies the number around the configured count, so 20 with a variation of 5 gives at least 15.
  // A result of 0 or less throws nothing.
  count += Random::Range(-countVariation, countVariation);
  for (int i = 0; i < count; ++i) {
    // With an upSpeed of 20 the upward speed lies between 10 and 20 if upwardOnly is set, and
    // otherwise between -20 and 20.
    const Vector3 velocity{Random::Range(-spread, spread), Random::Range(upwardOnly ? upSpeed / 2 : -upSpeed, upSpeed),
                           Random::Range(-spread, spread)};
    // The velocity is drawn in the object's own axes and turned into world space, so "up" follows
    // the object's rotation.
    Instantiate(fragmentPrefab, transform()->position(), transform()->rotation())->velocity =
        transform()->TransformDirection(velocity);
  }
}

}  // namespace quenzo
