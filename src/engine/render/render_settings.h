#pragma once

#include <vector>

#include "engine/render/atmosphere.h"
#include "engine/render/texture_2d.h"

namespace quenzo {

// The light, sky and fog in force. A scene sets them through its Atmosphere; code may change them at any time.
struct RenderSettings {
  static inline Lighting lighting;
  static inline Sky sky;
  static inline Fog fogSettings{.enabled = false};

  static inline Color& ambientLight = lighting.ambient;
  static inline bool& fog = fogSettings.enabled;
  static inline FogMode& fogMode = fogSettings.mode;
  static inline Color& fogColor = fogSettings.color;
  static inline float& fogStartDistance = fogSettings.start;
  static inline float& fogEndDistance = fogSettings.end;
  static inline float& fogDensity = fogSettings.density;
};

struct LightmapData {
  Ref<Texture2D> lightmapColor;
};

// A scene's lightmaps. They are kept but not drawn: maps have their light baked into vertex colours.
struct LightmapSettings {
  static inline std::vector<LightmapData> lightmaps;
};

}  // namespace quenzo
