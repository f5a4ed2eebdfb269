#pragma once

#include <map>

#include "engine/scene/layers.h"
#include "engine/scene/scene.h"

namespace quenzo {

class Camera;
class RenderTexture;

// Makes a flat surface mirror the scene, by drawing it once more from below. The surface's material uses the shader
// Reflective, and its object's up is the mirror's normal.
class PlanarReflection : public ScriptBehaviour {
 public:
  static void Describe(Schema<PlanarReflection>& schema);

 private:
  void OnWillRenderObject() override;
  void OnDisable() override;

  Ref<Camera> ReflectionCameraFor(const Ref<Camera>& viewer);
  void RenderReflection(const Ref<Camera>& viewer);
  Matrix4x4 TextureProjection(const Ref<Camera>& viewer) const;

  static inline bool insideRendering = false;
  bool disableExtraLights = true;
  int textureSize = 256;
  float clipPlaneOffset = 0.07f;
  LayerMask reflectLayers = -1;
  std::map<Ref<Camera>, Ref<Camera>> reflectionCameras;  // By the camera that looks at the surface.
  Ref<RenderTexture> reflectionTexture;
};

}  // namespace quenzo
