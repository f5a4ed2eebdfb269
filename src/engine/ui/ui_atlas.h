// Some sprites painted side by side into a texture of their own, for materials on 3D models. Widgets need no atlas.
// Loading one places its sprites; the texture is painted the first time it is asked for, so that an atlas that comes
// with a prefab loaded at start-up costs nothing until something shows it.
// A resource "*.atlas.yaml" says `sprites: [names]` or `prefix: text`, and may give the `cell` size in pixels.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/ordered_map.h"
#include "engine/scene/lifetime.h"

namespace quenzo {

class Texture2D;
struct SpriteRecipe;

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

  // Paints the texture on the first call.
  Ref<Texture2D> texture() const;
  bool painted() const { return static_cast<bool>(texture_); }
  std::optional<UISpriteData> GetSprite(const std::string& name) const;

 private:
  // What the texture is painted from: each sprite's recipe and place, in the order of the names.
  std::vector<std::pair<const SpriteRecipe*, UISpriteData>> painting_;
  mutable Ref<Texture2D> texture_;
  int sheetSize_ = 0;
  OrderedMap<std::string, UISpriteData> sprites_;
};

}  // namespace quenzo
