/*
 * Runs a practice target through waiting, standing and down. BeginRise starts a coroutine that
 * plays the rise and only then makes the dummy solid and standing; until that moment hits are
 * ignored. Hits arrive through ApplyDamage or straight at RegisterHit, which counts them down and,
 * on the last, starts the fall. The kill is reported once the fall clip has ended. The state, the
 * colliders and the marker change together at these points, so they have to be kept in step.
 */
#include "game/scene/training/training_dummy.h"

#include <utility>

#include "engine/animation/animation.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/render/texture.h"
#include "game/core/platform/device_class.h"
#include "game/match/enemies/wave_spawner.h"
#include "game/match/player/hit_kind.h"
#include "game/match/player/player_controller.h"
#include "game/scene/audio/sound_effects.h"
#include "game/scene/effects/effect_pools_holder.h"
#include "game/scene/effects/effect_ring.h"
#include "game/scene/effects/pooled_effect.h"

namespace quenzo {
namespace {

constexpr char kWaitClip[] = "Wait";
constexpr char kRiseClip[] = "Rise";
constexpr char kHitClip[] = "Hit";
constexpr char kFallClip[] = "Fall";
constexpr float kFlashSeconds = 0.125f;

}  // namespace

QUENZO_REGISTER(TrainingDummy);

void TrainingDummy::Describe(Schema<TrainingDummy>& schema) {
  schema.Field("hitsLeft", &TrainingDummy::hitsLeft)
      .Field("countsAsKill", &TrainingDummy::countsAsKill)
      .Field("effectHeight", &TrainingDummy::effectHeight)
      .Field("riseSound", &TrainingDummy::riseSound)
      .Field("fallSound", &TrainingDummy::fallSound)
      .Field("flashTexture", &TrainingDummy::flashTexture)
      .Field("marker", &TrainingDummy::marker)
      .Field("markerTopOfView", &TrainingDummy::markerTopOfView)
      .Field("markerHeight", &TrainingDummy::markerHeight)
      .Required("hitZone", &TrainingDummy::hitZone);
}

void TrainingDummy::Awake() {
  // Keeps the configured count, since hitsLeft itself is used up by hits and BeginRise needs the
  // full number again.
  hitsToFall = hitsLeft;
  if (marker) marker->SetActive(false);
  audioSource = GetComponent<AudioSource>();
  dummyAnimation = GetComponent<Animation>();
  dummyRenderer = GetComponentInChildren<Renderer>();
  // Read once, before any flash, so that Flash can never mistake the flash texture for the one to
  // restore.
  if (dummyRenderer) baseTexture = dummyRenderer->material()->mainTexture;
  SetSolid(false);
}

// Lying flat, before it rises and once it has fallen, the dummy is no wall across the yard's lanes: only a standing
// one stops the player and takes shots.
void TrainingDummy::SetSolid(bool solid) {
  for (const Ref<Collider>& part : GetComponentsInChildren<Collider>()) {
    if (part->enabled() != solid) part->set_enabled(solid);
  }
}

void TrainingDummy::Start() {
  // Leaves alone a clip that is already playing.
  if (dummyAnimation && !dummyAnimation->isPlaying()) dummyAnimation->Play(kWaitClip);
}

void TrainingDummy::LateUpdate() {
  if (marker && marker->activeSelf()) KeepMarkerUnderTheHud();
}

// The marker leads the player to the dummy from afar; beside it, the dummy itself fills the view.
void TrainingDummy::KeepMarkerUnderTheHud() {
  const Ref<Camera> camera = Camera::main();
  if (!camera) return;
  const Vector3 top = camera->WorldToViewportPoint(marker->transform()->position() + Vector3::up * markerHeight);
  // A point behind the camera has no useful height in the view, so it counts as shown. In front,
  // with the default limit of 0.72, a top at 0.6 shows the marker and one at 0.8 hides it.
  const bool shown = top.z <= 0 || top.y < markerTopOfView;
  for (const Ref<Renderer>& part : marker->GetComponentsInChildren<Renderer>()) {
    // Switches the renderers and not the object: LateUpdate checks the object's active flag, so a
    // deactivated marker would never be brought back.
    if (part->enabled() != shown) part->set_enabled(shown);
  }
}

void TrainingDummy::BeginRise(float delay) {
  // Only a fallen dummy is made whole; the state stays Down until the rise ends, so it still
  // reports itself dead meanwhile.
  if (state == State::Down) hitsLeft = hitsToFall;
  StartCoroutine(&TrainingDummy::RiseRoutine, delay);
}

Routine TrainingDummy::RiseRoutine(float delay) {
  if (delay > 0) co_await WaitForSeconds(delay);
  if (dummyAnimation) {
    SoundEffects::PlayOneShot(audioSource, riseSound);
    co_await PlayToEnd(kRiseClip);
    if (marker) marker->SetActive(true);
  }
  // Reached without an Animation too, in which case the dummy stands at once after the delay, with
  // no sound or marker.
  SetSolid(true);
  state = State::Standing;
}

// The amount of damage plays no part: each call is one hit, and the kind only chooses the effect.
void TrainingDummy::ApplyDamage(Ref<IDamageable>, HitKind hitKind, int, const std::string&, int, float) {
  RegisterHit(hitKind == HitKind::HeadShot);
}

void TrainingDummy::RegisterHit(bool headShot) {
  if (state != State::Standing) return;
  if (dummyRenderer) StartCoroutine(&TrainingDummy::Flash);
  if (!DeviceClass::IsLowEndDevice) ShowHitEffect(headShot);
  if (dummyAnimation) dummyAnimation->Play(kHitClip);
  // With three hits, the count goes 3, 2, 1 and the third brings it to 0, which falls through to
  // the code below.
  if (--hitsLeft > 0) return;

  // Set before the fall routine starts, so further shots are turned away by the check at the top
  // and the kill is reported once.
  state = State::Down;
  SetSolid(false);
  // Clears the field along with the object, so LateUpdate stops tracking it; a later rise shows no
  // marker.
  Destroy(std::exchange(marker, nullptr));
  StartCoroutine(&TrainingDummy::FallRoutine);
}

Routine TrainingDummy::Flash() {
  dummyRenderer->material()->mainTexture = flashTexture;
  co_await WaitForSeconds(kFlashSeconds);
  dummyRenderer->material()->mainTexture = baseTexture;
}

void TrainingDummy::ShowHitEffect(bool headShot) const {
  const Ref<EffectRing> bodyRing = EffectPoolsHolder::instance ? EffectPoolsHolder::instance->ringDefault : nullptr;
  const Ref<EffectRing> ring = headShot ? Ref<EffectRing>(EffectRingAlt::Instance) : bodyRing;
  const Ref<PooledEffect> effect = ring ? ring->NextFree() : nullptr;
  if (!effect) return;
  const Vector3 feet = transform()->position();
  // A head shot bursts at the centre of the head's collider, in world space; any other hit bursts
  // at a fixed height above the feet.
  const Vector3 point =
      headShot ? hitZone->transform()->TransformPoint(hitZone->center()) : feet + Vector3::up * effectHeight;
  effect->PlayAt(false, feet, transform()->rotation(), point);
}

Routine TrainingDummy::FallRoutine() {
  if (dummyAnimation) {
    // Lets the last hit's clip finish, as playing the fall at once would cut it off.
    co_await WaitWhile([this] { return dummyAnimation->IsPlaying(kHitClip); });
    SoundEffects::PlayOneShot(audioSource, fallSound);
    co_await PlayToEnd(kFallClip);
  }
  if (const Ref<WaveSpawner> spawner = WaveSpawner::Instance; spawner && countsAsKill)
    spawner->OnEnemyKilled(spawner->GetProtectedCounter() + 1);
}

// The name is taken by value because the coroutine outlives the caller's temporary string. The
// wait ends when nothing plays, so the clip must not loop.
Routine TrainingDummy::PlayToEnd(std::string clip) {
  dummyAnimation->Play(clip);
  co_await WaitWhile([this] { return dummyAnimation->isPlaying(); });
}

}  // namespace quenzo
