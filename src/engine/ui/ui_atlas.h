// Some sprites painted side by side into a texture of their own, for materials on 3D models. Widgets need no atlas.
// A resource "*.atlas.yaml" says `sprites: [names]` or `prefix: text`, and may give the `cell` size in pixels.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/base/ordered_map.h"
#include "engine/scene/lifetime.h"

namespace quenzo {

class Texture2D;

// In pixels from the top-left corner of the atlas.
struct UISpriteData {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
};

class UIAtlas : public Asset {
 public:
  // Throws KeyNotFound for an unknown sprite.
  UIAtlas(const std::vector<std::string>& spriteNames, int cellSize);

  Ref<Texture2D> texture() const { return texture_; }
  std::optional<UISpriteData> GetSprite(const std::string& name) const;

 private:
  Ref<Texture2D> texture_;
  OrderedMap<std::string, UISpriteData> sprites_;
};

}  // namespace quenzo
