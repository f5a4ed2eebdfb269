/*
 * Paints rank badges into textures and keeps each under its rank for later calls.
 */
#include "game/items/tables/item_tables.h"

#include <fmt/format.h>

#include <map>

#include "engine/render/texture_2d.h"
#include "engine/ui/sprites/sprite_library.h"
#include "engine/ui/sprites/sprite_painter.h"

namespace quenzo {

Ref<Texture2D> ItemTables::RankIcon(int rank) {
  static std::map<int, Ref<Texture2D>> icons;
  Ref<Texture2D>& icon = icons[rank];
  if (icon) return icon;
  const SpriteRecipe* recipe = rank > 0 ? SpriteLibrary::Find(fmt::format("rank_{}", rank)) : nullptr;
  // The empty entry stays in the map, so a rank without a badge is looked up again at every call.
  if (!recipe) return nullptr;
  icon = Create<Texture2D>(PaintSprite(*recipe, kRankIconSize, kRankIconSize), FilterMode::Bilinear);
  return icon;
}

}  // namespace quenzo
