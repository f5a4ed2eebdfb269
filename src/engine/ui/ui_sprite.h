// A widget that shows a sprite recipe, found by its name and painted at the size it has on the screen.
#pragma once

#include "engine/ui/ui_basic_sprite.h"

namespace quenzo {

// The name of a sprite. One written in content must exist.
struct SpriteName {
  std::string text;

  static SpriteName FromContent(const ContentNode& node);
};

class UISprite : public UIBasicSprite {
 public:
  static void Describe(Schema<UISprite>& schema);

  const std::string& spriteName() const { return sprite_.text; }
  // An empty name shows nothing; so does an unknown one, with a warning.
  void set_spriteName(std::string_view name);
  bool isValid() const;
  std::optional<Rect> paintedRect() const override;

 private:
  Vector2 NaturalSize() const override;
  void Fill(UIGeometry& geometry, float density) override;
  void SheetSprites(float density, std::vector<std::pair<const SpriteRecipe*, float>>& wanted) const override;
  // The scale at which the sheet holds the recipe for this sprite at `density`.
  float SheetScale(const SpriteRecipe& recipe, float density) const;

  SpriteName sprite_;
};

}  // namespace quenzo
