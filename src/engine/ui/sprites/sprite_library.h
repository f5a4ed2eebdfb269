// Every sprite of the game by name. Any "*.sprites.yaml" file anywhere in the content folder adds to it; a recipe is
// read when it is first asked for.
#pragma once

#include <string>
#include <vector>

#include "engine/ui/sprites/sprite_recipe.h"

namespace quenzo {

class SpriteLibrary {
 public:
  static bool Has(const std::string& name);
  // Null when there is none. Throws ContentError for a faulty recipe.
  static const SpriteRecipe* Find(const std::string& name);
  // In written order: those of one file, such as "ui/sprites/icons", or of all.
  static std::vector<std::string> Names(const std::string& file = {});
};

}  // namespace quenzo
