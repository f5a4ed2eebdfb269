#pragma once

#include "engine/base/math.h"
#include "engine/base/ref.h"

namespace quenzo {

class Material;
class RenderTexture;
class Texture;

class Graphics {
 public:
  // Covers `destination` (none: the screen) with `source`, as it is or through one pass of a material.
  static void Blit(Ref<Texture> source, Ref<RenderTexture> destination);
  static void Blit(Ref<Texture> source, Ref<RenderTexture> destination, Ref<Material> material, int pass = 0);
};

// Draws vertex by vertex, with the material of the last Material::SetPass. Calls from a camera's callbacks draw into
// that camera's picture; others into RenderTexture::active, or else over the finished frame.
class GL {
 public:
  enum Mode { TRIANGLES, QUADS };

  static void PushMatrix();
  static void PopMatrix();
  // Makes (0, 0) the bottom-left corner and (1, 1) the top-right.
  static void LoadOrtho();
  // The same in the screen's pixels.
  static void LoadPixelMatrix();

  static void Begin(Mode mode);
  static void Color(quenzo::Color color);
  static void TexCoord2(float u, float v);
  static void Vertex3(float x, float y, float z);
  static void End();

  // Swaps front and back faces, as a mirrored camera needs.
  static void SetRevertBackfacing(bool revert);

 private:
  friend class Display;
  friend class Material;

  static void UseMaterial(Ref<Material> material);
  // Draws what was asked for over the finished frame.
  static void DrawOverFrame();
};

}  // namespace quenzo
