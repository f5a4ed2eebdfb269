// Paints a sprite recipe, with smooth edges, at a chosen size in pixels.
#pragma once

#include <span>
#include <vector>

#include "engine/render/image.h"
#include "engine/ui/sprites/sprite_recipe.h"

namespace quenzo {

Image PaintSprite(const SpriteRecipe& recipe, int width, int height);

struct SpriteOrder {
  const SpriteRecipe* recipe = nullptr;
  int width = 0;
  int height = 0;
};

// Each as PaintSprite paints it, several at once on a few threads beside the caller's.
std::vector<Image> PaintSprites(std::span<const SpriteOrder> orders);

}  // namespace quenzo
