/*
 * Works out the light that falls on one object. The rig built from the atmosphere's settings is
 * the starting point: each request copies it, puts the strongest directional light in place of its
 * sun, then adds the strongest light left as the lamp. One search serves both choices, with a
 * different filter.
 */
#include "engine/render/pipeline/scene_lights.h"

#include "engine/render/quality_settings.h"

namespace quenzo {
namespace {

Vector4 ToVector(Color color, float w = 0) {
  return {color.r, color.g, color.b, w};
}

// Multiplied by a squared distance this gives 0 at the light and 1 at its range; the floor avoids
// dividing by a zero range.
float Falloff(const Light& light) {
  return light.type == LightType::Point ? 1 / std::max(light.range * light.range, 1e-6f) : 0;
}

// Range 10 and distance 5 leave 1 - 25 * 0.01 = 0.75 of the strength; past the range it is
// negative.
float StrengthAt(const Light& light, Vector3 position) {
  const float reach = 1 - (light.transform()->position() - position).sqrMagnitude() * Falloff(light);
  return light.color.grayscale() * light.intensity * reach;
}

template <class Filter>
const Light* Strongest(const std::vector<Ref<Light>>& lights, Vector3 position, int layer, Filter wanted) {
  const Light* strongest = nullptr;
  float greatest = 0;
  for (const Ref<Light>& light : lights) {
    if (!light || !light->cullingMask.Contains(layer) || !wanted(*light)) continue;
    const float strength = StrengthAt(*light, position);
    // Also drops lights out of range, as `greatest` starts at 0; among equals the first in the
    // list stays.
    if (strength <= greatest) continue;
    greatest = strength;
    strongest = light.Get();
  }
  return strongest;
}

}  // namespace

LightRig LightRig::From(const Lighting& lighting) {
  return {.skyAmbient = ToVector(lighting.ambient * lighting.skyTint),
          .groundAmbient = ToVector(lighting.ambient * lighting.groundTint),
          .sunColor = ToVector(lighting.sunColor),
          .toSun = {-lighting.sunDirection.normalized(), 0}};
}

SceneLights::SceneLights(const Lighting& lighting, std::vector<Ref<Light>> lights)
    : unlamped_(LightRig::From(lighting)), lights_(std::move(lights)) {}

LightRig SceneLights::RigAt(Vector3 position, int layer) const {
  LightRig rig = unlamped_;
  const Light* sun =
      Strongest(lights_, position, layer, [](const Light& light) { return light.type == LightType::Directional; });
  if (sun) {
    rig.sunColor = ToVector(sun->color * sun->intensity);
    rig.toSun = {-sun->transform()->forward(), 0};
  }
  if (QualitySettings::pixelLightCount <= 0) return rig;

  // Only the chosen sun is left out, so a second directional light can be the lamp.
  if (const Light* lamp = Strongest(lights_, position, layer, [sun](const Light& light) { return &light != sun; })) {
    rig.lampColor = ToVector(lamp->color * lamp->intensity, Falloff(*lamp));
    rig.lampPlace = lamp->type == LightType::Point ? Vector4(lamp->transform()->position(), 1)
                                                   : Vector4(-lamp->transform()->forward(), 0);
  }
  return rig;
}

}  // namespace quenzo
