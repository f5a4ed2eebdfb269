/*
 * Copies the renderer's global fog values into a FogSettings and writes such a set back. Capture
 * overwrites the object it is called on and returns it, so a temporary can be filled and copied in
 * one expression.
 */
#include "game/scene/environment/fog_settings.h"

#include "engine/render/render_settings.h"

namespace quenzo {

void FogSettings::Describe(Schema<FogSettings>& schema) {
  schema.Field("fog", &FogSettings::fog)
      .Field("fogMode", &FogSettings::fogMode)
      .Field("fogColor", &FogSettings::fogColor)
      .Field("fogStartDistance", &FogSettings::fogStartDistance)
      .Field("fogEndDistance", &FogSettings::fogEndDistance);
}

FogSettings& FogSettings::Capture() {
  // The values fill the members in the order the header declares them, so a field moved there must
  // move here too.
  return *this = {RenderSettings::fog, RenderSettings::fogMode, RenderSettings::fogColor,
                  RenderSettings::fogStartDistance, RenderSettings::fogEndDistance};
}

void FogSettings::Apply() const {
  RenderSettings::fog = fog;
  RenderSettings::fogMode = fogMode;
  RenderSettings::fogColor = fogColor;
  RenderSettings::fogStartDistance = fogStartDistance;
  RenderSettings::fogEndDistance = fogEndDistance;
}

}  // namespace quenzo
