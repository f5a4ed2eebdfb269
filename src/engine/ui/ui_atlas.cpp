/*
 * Lays named sprites out on a square grid of equal cells and paints them into one texture on
 * demand. The loader joins the listed names with those that match a prefix and passes them to the
 * constructor, which fixes each place. The texture is later painted from those stored places, and
 * sprite lookups read the same places without painting.
 */
#include "engine/ui/ui_atlas.h"

#include "engine/render/texture_2d.h"
#include "engine/scene/resources.h"
#include "engine/ui/sprites/sprite_library.h"
#include "engine/ui/sprites/sprite_painter.h"

namespace quenzo {
namespace {

constexpr int kDefaultCell = 64;
constexpr int kGap = 2;

Ref<Object> LoadAtlas(const ContentNode& document) {
  document.AllowKeys({"sprites", "prefix", "cell"});
  std::vector<std::string> names = document["sprites"].As<std::vector<std::string>>();
  if (document.Has("prefix")) {
    std::ranges::copy_if(SpriteLibrary::Names(), std::back_inserter(names),
                         [&](const std::string& name) { return name.starts_with(document["prefix"].Text()); });
  }
  if (names.empty()) document.Fail("the atlas has no sprites");
  return Create<UIAtlas>(names, document.Get("cell", kDefaultCell));
}

const ResourceKind kAtlasKind = ResourceKind::Of<UIAtlas>("atlas", &LoadAtlas);

}  // namespace

UIAtlas::UIAtlas(const std::vector<std::string>& spriteNames, int cellSize) {
  // Five sprites give ceil(2.24) = 3 columns; with cells of 64 the sheet is 3 * 66 = 198 on a
  // side. Rows never outnumber columns, so a square sheet holds them all.
  const int columns = std::max(1, Mathf::CeilToInt(std::sqrt(static_cast<float>(spriteNames.size()))));
  const int pitch = cellSize + kGap;
  sheetSize_ = columns * pitch;
  for (int index = 0; index < std::ssize(spriteNames); ++index) {
    const SpriteRecipe* recipe = SpriteLibrary::Find(spriteNames[index]);
    if (!recipe) throw KeyNotFound(fmt::format("there is no sprite '{}'", spriteNames[index]));
    // Scales the longer side to the cell and keeps the proportions: 100 by 50 becomes 64 by 32 in
    // a cell of 64.
    const Vector2 size = recipe->size * (cellSize / std::max(recipe->size.x, recipe->size.y));
    const UISpriteData place{index % columns * pitch, index / columns * pitch, Mathf::CeilToInt(size.x),
                             Mathf::CeilToInt(size.y)};
    sprites_[spriteNames[index]] = place;
    painting_.emplace_back(recipe, place);
  }
}

Ref<Texture2D> UIAtlas::texture() const {
  if (texture_) return texture_;
  Image sheet = Image::Filled(sheetSize_, sheetSize_, {0, 0, 0, 0});
  for (const auto& [recipe, place] : painting_) {
    // Places count down from the top edge, so y is turned round here to count from the bottom.
    sheet.Paste(PaintSprite(*recipe, place.width, place.height), place.x, sheet.height - place.y - place.height);
  }
  texture_ = Create<Texture2D>(std::move(sheet), FilterMode::Bilinear);
  return texture_;
}

std::optional<UISpriteData> UIAtlas::GetSprite(const std::string& name) const {
  const auto found = sprites_.find(name);
  if (found == sprites_.end()) return std::nullopt;
  return found->second;
}

}  // namespace quenzo
