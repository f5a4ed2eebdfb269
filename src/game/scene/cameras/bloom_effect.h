#pragma once

#include "engine/scene/scene.h"

namespace quenzo {

class Material;
class RenderTexture;

// Makes the bright parts of its camera's picture glow: it picks them out at a quarter of the size, blurs them and lays
// them over the picture. A device that cannot work over a picture gets it unchanged, and the effect turns itself off.
class BloomEffect : public ScriptBehaviour {
 public:
  static void Describe(Schema<BloomEffect>& schema);

  bool IsSupported();
  // The blurred bright parts of the last picture.
  Ref<RenderTexture> get_BloomBuffer() const { return bloomBuffer; }

 private:
  void OnRenderImage(Ref<RenderTexture> source, Ref<RenderTexture> destination) override;
  void OnDisable() override;

  void CreateBuffers(int width, int height);
  // Passes the picture through when the device cannot take the effect; true when it did.
  bool FallBackIfUnsupported(const Ref<RenderTexture>& source, const Ref<RenderTexture>& destination);
  void SetTaps(Vector2 first, Vector2 second);
  void Blur(Vector2 step);

  float intensity = 0.7f;
  float threshold = 0.75f;
  float blurSpread = 1;
  bool extraBlur = false;
  Ref<Material> bloomMaterial;
  bool supported = false;  // Once found so.
  Ref<RenderTexture> blurScratch;
  Ref<RenderTexture> bloomBuffer;
};

}  // namespace quenzo
