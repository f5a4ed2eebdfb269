/*
 * Fades a creature in by swapping its renderers' materials for a time. Both entry points start
 * FadeIn, which waits a frame, gathers the renderers and starts a separate FadeRenderer routine
 * for each. Awake loads the shared fade material beforehand; when there is none, each routine
 * fades a copy of the renderer's own material instead.
 */
#include "game/match/enemies/creature_spawn_effect.h"

#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/render/texture.h"
#include "game/match/enemies/creature.h"
#include "game/match/enemies/enemy_skin.h"
#include "game/match/enemies/ground_marker.h"

namespace quenzo {

QUENZO_REGISTER(CreatureSpawnEffect);

void CreatureSpawnEffect::Describe(Schema<CreatureSpawnEffect>& schema) {
  schema.Method("AppearWithMarker", &CreatureSpawnEffect::AppearWithMarker)
      .Method("AppearWithoutMarker", &CreatureSpawnEffect::AppearWithoutMarker);
}

void CreatureSpawnEffect::Awake() {
  creature = GetComponent<Creature>();
  fadeMaterial = Resources::Load<Material>(kFadeMaterial);
  if (!fadeMaterial) Log::Error("There is no fade material {} for creatures coming in", kFadeMaterial);
}

void CreatureSpawnEffect::AppearWithMarker() {
  StartCoroutine(&CreatureSpawnEffect::FadeIn);
  // The fade has begun by now, so without a pool, as on low-end devices, only the mark is lost.
  if (!GroundMarkerPool::Instance) return;
  if (const Ref<GroundMarker> marker = GroundMarkerPool::Instance->GetNext()) marker->DropAt(transform()->position());
}

void CreatureSpawnEffect::AppearWithoutMarker() {
  StartCoroutine(&CreatureSpawnEffect::FadeIn);
}

Routine CreatureSpawnEffect::FadeIn() {
  co_await NextFrame();
  const Ref<Component> owner = creature ? Ref<Component>(creature) : Ref<Component>(this);
  for (const Ref<Renderer>& renderer : owner->GetComponentsInChildren<Renderer>()) {
    StartCoroutine(&CreatureSpawnEffect::FadeRenderer, renderer);
  }
}

Routine CreatureSpawnEffect::FadeRenderer(Ref<Renderer> renderer) {
  const Ref<Material> ownMaterial = renderer->material();
  // A part that carries the skin shows the skin of its level as it fades in.
  if (renderer->GetComponent<EnemySkin>()) {
    // Set on the renderer's own material, so that the skin is still there once that material is
    // put back.
    if (const Ref<Texture> skin = EnemySkin::FindLevelSkin(gameObject()->name())) ownMaterial->mainTexture = skin;
  }
  const Ref<Material> fading = fadeMaterial ? Create<Material>(fadeMaterial) : Create<Material>(ownMaterial);
  fading->mainTexture = ownMaterial->mainTexture;
  renderer->set_material(fading);
  fading->SetFloat(kFadeProperty, kStartValue);
  float t = 0;
  while (t < 1) {
    // With frames of 0.25 s the property goes 0.3125, 0.625, 0.9375 and 1.25, and then the loop
    // ends.
    t += Time::deltaTime();
    fading->SetFloat(kFadeProperty, t * kEndValue);
    co_await NextFrame();
    // The renderer may have been destroyed during the wait.
    if (!renderer) co_return;
  }
  renderer->set_material(ownMaterial);
}

}  // namespace quenzo
