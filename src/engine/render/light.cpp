/*
 * Keeps the list of enabled lights: each adds itself in OnEnable and leaves in OnDisable, and
 * Active returns the list itself, so a held reference sees later changes.
 */
#include "engine/render/light.h"

namespace quenzo {
namespace {

std::vector<Ref<Light>> activeLights;

}  // namespace

QUENZO_REGISTER(Light);

void Light::Describe(Schema<Light>& schema) {
  schema.Field("type", &Light::type)
      .Field("color", &Light::color)
      .Field("intensity", &Light::intensity)
      .Field("range", &Light::range)
      .Field("cullingMask", &Light::cullingMask);
}

const std::vector<Ref<Light>>& Light::Active() {
  return activeLights;
}

void Light::OnEnable() {
  activeLights.emplace_back(this);
}

void Light::OnDisable() {
  std::erase(activeLights, this);
}

}  // namespace quenzo
