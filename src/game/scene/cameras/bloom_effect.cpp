/*
 * Works on each picture in `OnRenderImage`: the bright pass shrinks it into `bloomBuffer`, `Blur`
 * goes through `blurScratch` and back, and the composite pass joins the result with the source.
 * The buffers are kept between frames and given up when the effect is disabled.
 */
#include "game/scene/cameras/bloom_effect.h"

#include <utility>

#include "engine/device/system_info.h"
#include "engine/render/graphics.h"
#include "engine/render/material.h"
#include "engine/render/render_texture.h"
#include "engine/render/shader.h"

namespace quenzo {
namespace {

constexpr int kShrink = 4;
constexpr int kCompositePass = 0;
constexpr int kBrightPass = 1;
constexpr int kBlurPass = 2;
constexpr float kOuterTap = 1.5f;
constexpr float kInnerTap = 0.5f;

}  // namespace

QUENZO_REGISTER(BloomEffect);

void BloomEffect::Describe(Schema<BloomEffect>& schema) {
  schema.Field("intensity", &BloomEffect::intensity)
      .Field("threshold", &BloomEffect::threshold)
      .Field("blurSpread", &BloomEffect::blurSpread)
      .Field("extraBlur", &BloomEffect::extraBlur);
}

void BloomEffect::OnRenderImage(Ref<RenderTexture> source, Ref<RenderTexture> destination) {
  // Must come before the support test, which looks at this material's shader.
  if (!bloomMaterial) bloomMaterial = Create<Material>(shaders::kBloom);
  CreateBuffers(source->width() / kShrink, source->height() / kShrink);
  if (FallBackIfUnsupported(source, destination)) return;
  // With the defaults the last value is 0.7 / 0.25 = 2.8. It grows as `threshold` nears 1, so
  // `threshold` has to stay below 1.
  bloomMaterial->SetVector(properties::kBloomParameter, {0, 0, threshold, intensity / (1 - threshold)});

  const Vector2 texel(1.0f / static_cast<float>(source->width()), 1.0f / static_cast<float>(source->height()));
  // With both sides sampled, these two diagonals give four taps around the pixel, 1.5 source
  // texels away on each axis.
  SetTaps(texel * kOuterTap, Vector2(-texel.x, texel.y) * kOuterTap);
  Graphics::Blit(source, bloomBuffer, bloomMaterial, kBrightPass);
  // Four source texels make one texel of the small buffer, so a `blurSpread` of 1 steps by one
  // buffer texel.
  Blur(texel * kShrink * blurSpread);
  if (extraBlur) Blur(texel * kShrink * blurSpread);

  bloomMaterial->SetTexture(properties::kBloomTex, bloomBuffer);
  Graphics::Blit(source, destination, bloomMaterial, kCompositePass);
}

// Each offset is sampled on both sides.
void BloomEffect::SetTaps(Vector2 first, Vector2 second) {
  bloomMaterial->SetVector(properties::kOuterTapOffsets, {first.x, first.y, -first.x, -first.y});
  bloomMaterial->SetVector(properties::kInnerTapOffsets, {second.x, second.y, -second.x, -second.y});
}

// Blurs across into the scratch buffer, then down and back. The taps lie at -1.5, -0.5, 0.5 and
// 1.5 steps. The result ends in `bloomBuffer` again, so the blur can be repeated.
void BloomEffect::Blur(Vector2 step) {
  SetTaps({step.x * kOuterTap, 0}, {step.x * kInnerTap, 0});
  Graphics::Blit(bloomBuffer, blurScratch, bloomMaterial, kBlurPass);
  SetTaps({0, step.y * kOuterTap}, {0, step.y * kInnerTap});
  Graphics::Blit(blurScratch, bloomBuffer, bloomMaterial, kBlurPass);
}

void BloomEffect::CreateBuffers(int width, int height) {
  // Testing one buffer is enough, since both are made and dropped together at the same size.
  if (blurScratch && blurScratch->width() == width && blurScratch->height() == height) return;
  blurScratch = Create<RenderTexture>(width, height, 0);
  bloomBuffer = Create<RenderTexture>(width, height, 0);
}

// Only success is remembered; after a failure the next call tests again.
bool BloomEffect::IsSupported() {
  if (supported) return true;
  if (!SystemInfo::supportsImageEffects || !SystemInfo::supportsRenderTextures) return supported = false;
  return supported = bloomMaterial && bloomMaterial->shader && bloomMaterial->shader->isSupported();
}

bool BloomEffect::FallBackIfUnsupported(const Ref<RenderTexture>& source, const Ref<RenderTexture>& destination) {
  if (IsSupported()) return false;
  set_enabled(false);
  Graphics::Blit(source, destination);
  return true;
}

void BloomEffect::OnDisable() {
  DestroyImmediate(std::exchange(blurScratch, nullptr));
  DestroyImmediate(std::exchange(bloomBuffer, nullptr));
}

}  // namespace quenzo
