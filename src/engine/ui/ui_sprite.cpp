/*
 * Draws a named recipe by looking it up in the sprite library and covering the drawn rectangle
 * with its picture from the shared sheet. The name is kept as text and looked up at each use, so
 * an unknown one yields no size, no quads and no painted area. Fill and SheetSprites both take
 * their scale from SheetScale and must go on doing so, or the sheet would be asked for one picture
 * and the quads would use another.
 */
#include "engine/ui/ui_sprite.h"

#include "engine/base/log.h"
#include "engine/ui/drawing/ui_sheet.h"
#include "engine/ui/sprites/sprite_library.h"

namespace quenzo {
namespace {

constexpr float kSizesInOctave = 6;

// In steps, so that a sprite being resized is painted a few times and not in every frame.
float Magnification(Vector2 shown, Vector2 natural) {
  // The side that is enlarged more decides: 100x50 shown from 64x64 gives 1.5625, which the next
  // line rounds up to 2^(4/6), about 1.59.
  const float exact = std::max(shown.x / natural.x, shown.y / natural.y);
  return std::exp2(std::ceil(std::log2(exact) * kSizesInOctave) / kSizesInOctave);
}

}  // namespace

QUENZO_REGISTER(UISprite);

SpriteName SpriteName::FromContent(const ContentNode& node) {
  if (!node) return {};
  // An empty name passes, since it means no picture.
  if (!node.Text().empty() && !SpriteLibrary::Has(node.Text())) {
    node.Fail(fmt::format("there is no sprite '{}'", node.Text()));
  }
  return {node.Text()};
}

void UISprite::Describe(Schema<UISprite>& schema) {
  schema.Extends<UIBasicSprite>().Field("sprite", &UISprite::sprite_);
}

void UISprite::set_spriteName(std::string_view name) {
  // The name is stored before it is checked, so an unknown one replaces the old picture; setting
  // it again changes nothing and does not repeat the warning.
  if (Change(sprite_.text, name) && !name.empty() && !isValid()) {
    Log::Warning("{}: there is no sprite '{}'", Path(), name);
  }
}

bool UISprite::isValid() const {
  return SpriteLibrary::Has(sprite_.text);
}

std::optional<Rect> UISprite::paintedRect() const {
  if (sprite_.text.empty() || !isValid()) return std::nullopt;
  return drawnRect();
}

Vector2 UISprite::NaturalSize() const {
  const SpriteRecipe* recipe = SpriteLibrary::Find(sprite_.text);
  return recipe ? recipe->size : Vector2();
}

float UISprite::SheetScale(const SpriteRecipe& recipe, float density) const {
  // A bordered or tiled sprite is asked for at the plain density, whatever its size; resizing it
  // needs no other picture.
  const bool isStretched = ResolveType(recipe.hasBorder()) != Type::Tiled && !recipe.hasBorder();
  return isStretched ? density * Magnification(localSize(), recipe.size) : density;
}

void UISprite::Fill(UIGeometry& geometry, float density) {
  const SpriteRecipe* recipe = SpriteLibrary::Find(sprite_.text);
  if (!recipe) return;
  Cover(geometry, {UISheet::Shared().FindSprite(*recipe, SheetScale(*recipe, density)), recipe->size, recipe->border},
        drawnRect());
}

void UISprite::SheetSprites(float density, std::vector<std::pair<const SpriteRecipe*, float>>& wanted) const {
  if (const SpriteRecipe* recipe = SpriteLibrary::Find(sprite_.text))
    wanted.emplace_back(recipe, SheetScale(*recipe, density));
}

}  // namespace quenzo
