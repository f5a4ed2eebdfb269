/*
 * Animates renderers by writing a colour, texture offset or alpha to their materials over time.
 * The colour cycle runs as a coroutine that stops on disable, while the others work in Update.
 * Both fades wait for a delayed call to set `fading`, then lower alpha through the same helper.
 */
#include "game/scene/surfaces/material_animations.h"

#include "engine/render/material.h"
#include "engine/render/renderer.h"

namespace quenzo {
namespace {

constexpr float kWaveSlowdown = 20;

// Answers what is left.
float LowerAlpha(const Ref<Material>& material, float rate) {
  // The last step can end a little below 0, so callers must test for <= 0. At a rate of 0.05, full
  // alpha lasts 20 seconds.
  if (material->color.a > 0) material->color.a -= rate * Time::deltaTime();
  return material->color.a;
}

}  // namespace

QUENZO_REGISTER(ColorCycler);

void ColorCycler::Describe(Schema<ColorCycler>& schema) {
  schema.Field("colours", &ColorCycler::colours).Field("fadeTime", &ColorCycler::fadeTime);
}

QUENZO_REGISTER(TextureScroller);

void TextureScroller::Describe(Schema<TextureScroller>& schema) {
  schema.Field("speed", &TextureScroller::speed);
}

QUENZO_REGISTER(ScrollingWater);

void ScrollingWater::Describe(Schema<ScrollingWater>& schema) {
  schema.Field("waveSpeed", &ScrollingWater::waveSpeed).Field("waveScale", &ScrollingWater::waveScale);
}

QUENZO_REGISTER(OverlayMaterialFade);

void OverlayMaterialFade::Describe(Schema<OverlayMaterialFade>& schema) {
  schema.Field("fadeDelay", &OverlayMaterialFade::fadeDelay).Field("fadeRate", &OverlayMaterialFade::fadeRate);
}

QUENZO_REGISTER(TrailAndFade);

void TrailAndFade::Describe(Schema<TrailAndFade>& schema) {
  schema.Required("target", &TrailAndFade::target)
      .Required("companionRenderer", &TrailAndFade::companionRenderer)
      .Field("followRate", &TrailAndFade::followRate)
      .Field("fadeDelay", &TrailAndFade::fadeDelay)
      .Field("fadeRate", &TrailAndFade::fadeRate)
      .Field("companionFadeRate", &TrailAndFade::companionFadeRate);
}

Routine ColorCycler::Cycle() {
  const Ref<Material> material = GetComponent<Renderer>()->material();
  // An empty list ends the routine, which also keeps the modulo below from dividing by zero.
  while (!colours.empty()) {
    // Starts at -1, so the first colour is number 0. The index outlives a disable, and the cycle
    // then goes on with the next colour.
    index = (index + 1) % static_cast<int>(colours.size());
    const Color from = material->color;
    for (float elapsed = 0; elapsed < fadeTime;) {
      elapsed += Time::deltaTime();
      material->color = Color::Lerp(from, colours[index], elapsed / fadeTime);
      co_await NextFrame();
    }
    // With a fadeTime of 0 the inner loop never waits, so this line keeps the routine from
    // spinning.
    co_await NextFrame();
  }
}

void TextureScroller::Update() {
  offset += Time::unscaledDeltaTime() * speed;
  // At the default speed of -0.5 this happens about every two seconds.
  if (Mathf::Abs(offset) >= 1) offset = 0;
  const Ref<Renderer> renderer = GetComponent<Renderer>();
  if (!renderer) return;
  for (const Ref<Material>& material : renderer->materials()) {
    if (!material->mainTexture) continue;
    material->mainTextureOffset = {offset, 0};
    return;
  }
}

void ScrollingWater::Update() {
  const Ref<Renderer> renderer = GetComponent<Renderer>();
  if (!renderer || !renderer->sharedMaterial()) return;
  // The defaults give (0.04, 0.02) a second, so x wraps after 25 seconds and y after 50.
  const Vector2 drift = waveSpeed * (waveScale * Time::time() / kWaveSlowdown);
  renderer->sharedMaterial()->mainTextureOffset = {Mathf::Repeat(drift.x, 1), Mathf::Repeat(drift.y, 1)};
  // A waveScale of 0.2 tiles the texture 5 times each way; it must not be 0.
  renderer->sharedMaterial()->mainTextureScale = Vector2::one / waveScale;
}

void OverlayMaterialFade::Start() {
  Invoke([this] { fading = true; }, fadeDelay);
}

void OverlayMaterialFade::Update() {
  if (fading) LowerAlpha(At(GetComponent<Renderer>()->materials(), 1), fadeRate);
}

void TrailAndFade::Start() {
  Invoke([this] { fading = true; }, fadeDelay);
}

void TrailAndFade::Update() {
  // Covers a fraction of the remaining gap each frame: at a rate of 3, a frame of 0.02 seconds
  // closes 6 percent. If the target goes, the object stays put and can still fade.
  if (target)
    transform()->set_position(
        Vector3::Lerp(transform()->position(), target->position(), Time::deltaTime() * followRate));
  if (!fading) return;
  LowerAlpha(companionRenderer->material(), companionFadeRate);
  // This object's own alpha decides the end, whatever the companion's has reached.
  if (LowerAlpha(GetComponent<Renderer>()->material(), fadeRate) <= 0) Destroy(transform()->root()->gameObject());
}

}  // namespace quenzo
