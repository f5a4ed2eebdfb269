#pragma once

#include "engine/render/texture.h"
#include "engine/scene/scene.h"

namespace quenzo {

// A picture over the view of each camera that sees its layer. The object's position is the viewport point of its
// centre, with z deciding the order; the object's scale is its size in viewports, to which `pixelInset` adds.
class GUITexture : public Behaviour {
 public:
  static void Describe(Schema<GUITexture>& schema);

  // In the pixels of a viewport of that size.
  Rect GetScreenRect(Vector2 viewportSize) const;

  Ref<Texture> texture;
  // Counts double: half grey with half alpha shows the texture as it is.
  Color color{0.5f, 0.5f, 0.5f, 0.5f};
  Rect pixelInset{0, 0, 0, 0};

 private:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace quenzo
