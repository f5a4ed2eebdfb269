/*
 * Components that remove their own object, on request, after a delay or when their place in the
 * hierarchy calls for it, and one that moves its object forward each frame. The waits are either
 * coroutines or a delay handed to Destroy.
 */
#include "game/scene/timing/self_destruct.h"

#include "engine/audio/audio_source.h"
#include "game/scene/audio/sound_effects.h"

namespace quenzo {
namespace {

constexpr float kOneShotSeconds = 7;
constexpr float kMoverSpeed = 23;

}  // namespace

QUENZO_REGISTER(SelfDestroyer);

void SelfDestroyer::Describe(Schema<SelfDestroyer>& schema) {
  schema.Method("DestroySelf", &SelfDestroyer::DestroySelf);
}

QUENZO_REGISTER(TimedSelfDestruct);

void TimedSelfDestruct::Describe(Schema<TimedSelfDestruct>& schema) {
  schema.Field("timeOut", &TimedSelfDestruct::timeOut).Field("detachChildren", &TimedSelfDestruct::detachChildren);
}

QUENZO_REGISTER(RealtimeSelfDestruct);

void RealtimeSelfDestruct::Describe(Schema<RealtimeSelfDestruct>& schema) {
  schema.Field("lifetime", &RealtimeSelfDestruct::lifetime);
}

QUENZO_REGISTER(OrphanDestroyer);

void OrphanDestroyer::Describe(Schema<OrphanDestroyer>& schema) {
  schema.Field("delay", &OrphanDestroyer::delay);
}

QUENZO_REGISTER(OneShotEffect);

QUENZO_REGISTER(TimedMover);

void TimedMover::Describe(Schema<TimedMover>& schema) {
  schema.Field("lifetime", &TimedMover::lifetime);
}

void TimedSelfDestruct::DestroyNow() {
  // Must come first, as children still attached are destroyed with their parent.
  if (detachChildren) transform()->DetachChildren();
  Destroy(gameObject());
}

Routine RealtimeSelfDestruct::Expire() {
  // Real time ignores the time scale, so this runs on while the game is paused.
  co_await WaitForSecondsRealtime(lifetime);
  Destroy(gameObject());
}

Routine OrphanDestroyer::Check() {
  // Leaves the rest of the spawning frame for a parent to be set. After that, an object directly
  // below a root is destroyed, while one with no parent or nested deeper stays.
  co_await NextFrame();
  const Ref<Transform> parent = transform()->parent();
  if (parent && !parent->parent()) Destroy(gameObject(), delay);
}

void OneShotEffect::Start() {
  SoundEffects::Play(GetComponent<AudioSource>());
  Destroy(gameObject(), kOneShotSeconds);
}

void TimedMover::Update() {
  // Scaling by the frame time keeps the speed even: a frame of 0.02 seconds moves it 0.46 units.
  transform()->Translate(Vector3::forward * kMoverSpeed * Time::deltaTime());
}

}  // namespace quenzo
