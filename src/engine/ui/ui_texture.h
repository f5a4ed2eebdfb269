// A widget that shows a texture: an item icon, a skin, a downloaded picture or what a camera rendered.
#pragma once

#include "engine/ui/ui_basic_sprite.h"

namespace quenzo {

class UITexture : public UIBasicSprite {
 public:
  static void Describe(Schema<UITexture>& schema);

  Ref<Texture> mainTexture() const { return texture_; }
  void set_mainTexture(Ref<Texture> texture);
  Rect uvRect() const { return uvRect_; }
  void set_uvRect(Rect value);
  // Fits the picture inside the widget instead of stretching it.
  bool fixedAspect() const { return fixedAspect_; }
  void set_fixedAspect(bool value);
  std::optional<Rect> paintedRect() const override;

 private:
  Vector2 NaturalSize() const override;
  void Fill(UIGeometry& geometry, float density) override;
  Ref<Texture> DrawnTexture() const override;
  bool NeedsRefill() const override;

  Ref<Texture> texture_;
  Rect uvRect_{0, 0, 1, 1};
  bool fixedAspect_ = false;
  Vector2 filledFor_;
};

}  // namespace quenzo
