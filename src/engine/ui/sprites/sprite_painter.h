// Paints a sprite recipe, with smooth edges, at a chosen size in pixels.
#pragma once

#include "engine/render/image.h"
#include "engine/ui/sprites/sprite_recipe.h"

namespace quenzo {

Image PaintSprite(const SpriteRecipe& recipe, int width, int height);

}  // namespace quenzo
