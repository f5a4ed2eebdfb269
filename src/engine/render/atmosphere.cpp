/*
 * Copies an atmosphere's light, sky and fog into the global RenderSettings and remembers which
 * atmosphere did so last. A later Apply from another atmosphere replaces the values whole, and
 * from then on only that later one resets them when destroyed.
 */
#include "engine/render/atmosphere.h"

#include "engine/render/render_settings.h"

namespace quenzo {
namespace {

Ref<Atmosphere> inForce;

}  // namespace

QUENZO_REGISTER(Atmosphere);

void Lighting::Describe(Schema<Lighting>& schema) {
  schema.Field("ambient", &Lighting::ambient)
      .Field("skyTint", &Lighting::skyTint)
      .Field("groundTint", &Lighting::groundTint)
      .Field("sunColor", &Lighting::sunColor)
      .Field("sunDirection", &Lighting::sunDirection);
}

void Sky::Describe(Schema<Sky>& schema) {
  schema.Field("zenith", &Sky::zenith)
      .Field("horizon", &Sky::horizon)
      .Field("ground", &Sky::ground)
      .Field("sun", &Sky::sun)
      .Field("cloudColor", &Sky::cloudColor)
      .Field("clouds", &Sky::clouds)
      .Field("stars", &Sky::stars);
}

void Fog::Describe(Schema<Fog>& schema) {
  schema.Field("enabled", &Fog::enabled)
      .Field("mode", &Fog::mode)
      .Field("color", &Fog::color)
      .Field("start", &Fog::start)
      .Field("end", &Fog::end)
      .Field("density", &Fog::density);
}

void Atmosphere::Describe(Schema<Atmosphere>& schema) {
  schema.Field("lighting", &Atmosphere::lighting).Field("sky", &Atmosphere::sky).Field("fog", &Atmosphere::fog);
}

void Atmosphere::Apply() {
  inForce = this;
  RenderSettings::lighting = lighting;
  RenderSettings::sky = sky;
  RenderSettings::fogSettings = fog;
}

void Atmosphere::OnDestroy() {
  // An atmosphere that has since been replaced must leave the settings alone, or it would wipe out
  // its successor's.
  if (inForce != this) return;
  RenderSettings::lighting = {};
  RenderSettings::sky = {};
  // Fog is switched off explicitly because a default Fog is enabled.
  RenderSettings::fogSettings = {.enabled = false};
}

}  // namespace quenzo
