#pragma once

#include <array>

#include "engine/scene/scene.h"

namespace quenzo {

class UISprite;
struct ItemLayoutDefaults;

// The HUD's crosshair: a centre, a ring, four bars and four corners, which open with the weapon's spread.
class Crosshair {
 public:
  static void Describe(Schema<Crosshair>& schema);

  // Takes a weapon's sprites, sizes and offsets.
  void Apply(const ItemLayoutDefaults& definition);
  // Every part stands `spread` interface units further out than its own offset.
  void Layout(float spread) const;
  // The same with one offset for all parts, as a mount's weapon has it.
  void LayoutEvenly(float gap) const;
  void SetShown(bool shown) const;

 private:
  void Place(float up, float down, float across, Vector2 corner) const;

  Ref<GameObject> root;
  Ref<UISprite> centre;
  Ref<UISprite> ring;
  Ref<UISprite> top;
  Ref<UISprite> bottom;
  Ref<UISprite> left;
  Ref<UISprite> right;
  std::vector<Ref<UISprite>> corners;  // Clockwise from the top right.

  float topOffset = 0;
  float bottomOffset = 0;
  float sideOffset = 0;
  Vector2 cornerOffset;
};

}  // namespace quenzo
