#pragma once

#include "engine/scene/scene.h"

namespace quenzo {

class Material;
class RenderTexture;

// Makes the bright parts of its camera's picture glow.
class BloomEffect : public MonoBehaviour {
 public:
  static void Describe(Schema<BloomEffect>& schema);

 private:
  void OnRenderImage(Ref<RenderTexture> source, Ref<RenderTexture> destination) override;
  void OnDisable() override;

  void CreateBuffers(int width, int height);
  void SetTaps(Vector2 first, Vector2 second);
  void Blur(Vector2 step);

  float intensity = 0.7f;
  float threshold = 0.75f;
  float blurSpread = 1;
  bool extraBlur = false;
  Ref<Material> bloomMaterial;
  Ref<RenderTexture> quarterA;
  Ref<RenderTexture> quarterB;
};

}  // namespace quenzo
