/*
 * Dresses the crosshair in a weapon's sprites and spreads its parts around the centre. Apply takes
 * the sprites and remembers the offsets, so that Layout can be called again with each new spread
 * without the weapon's definition. Both layout methods end in Place, which moves the bars and
 * corners while the centre and ring stay put.
 */
#include "game/match/hud/crosshair.h"

#include "engine/ui/ui_sprite.h"
#include "game/items/widgets/weapon_icon_set.h"

namespace quenzo {

namespace {

using Part = ItemLayoutDefaults::Part;

void ApplyPart(const Ref<UISprite>& sprite, const ItemLayoutDefaults::Entry& entry) {
  if (!sprite) return;
  // An empty sprite name means the weapon does without this part, which is hidden and keeps its
  // old sprite and size.
  sprite->gameObject()->SetActive(!entry.sprite.empty());
  if (entry.sprite.empty()) return;
  sprite->set_spriteName(entry.sprite);
  sprite->SetDimensions(Mathf::RoundToInt(entry.size.x), Mathf::RoundToInt(entry.size.y));
}

void Move(const Ref<UISprite>& sprite, float x, float y) {
  if (sprite) sprite->transform()->set_localPosition({x, y, 0});
}

}  // namespace

void Crosshair::Describe(Schema<Crosshair>& schema) {
  schema.Field("root", &Crosshair::root)
      .Field("centre", &Crosshair::centre)
      .Field("ring", &Crosshair::ring)
      .Field("top", &Crosshair::top)
      .Field("bottom", &Crosshair::bottom)
      .Field("left", &Crosshair::left)
      .Field("right", &Crosshair::right)
      .Field("corners", &Crosshair::corners);
}

void Crosshair::Apply(const ItemLayoutDefaults& definition) {
  const auto entry = [&](Part part) { return definition.entries.at(part); };
  ApplyPart(centre, entry(Part::kCentre));
  ApplyPart(ring, entry(Part::kRing));
  ApplyPart(top, entry(Part::kTop));
  ApplyPart(bottom, entry(Part::kBottom));
  ApplyPart(left, entry(Part::kSides));
  ApplyPart(right, entry(Part::kSides));
  for (const Ref<UISprite>& corner : corners)
    ApplyPart(corner, entry(Part::kCorners));
  // The bars are drawn upright: the sides lie across.
  if (left) left->transform()->set_localEulerAngles({0, 0, 0});
  // Offsets are distances from the centre, the bottom one too; Place gives them their signs. With
  // a side offset of 12 and a spread of 5, the side bars stand at -17 and 17.
  topOffset = entry(Part::kTop).offset.y;
  bottomOffset = entry(Part::kBottom).offset.y;
  sideOffset = entry(Part::kSides).offset.x;
  cornerOffset = entry(Part::kCorners).offset;
  Layout(0);
}

void Crosshair::Layout(float spread) const {
  Place(topOffset + spread, bottomOffset + spread, sideOffset + spread, cornerOffset + Vector2(spread, spread));
}

void Crosshair::LayoutEvenly(float gap) const {
  // The stored offsets are untouched, so the next Layout returns to the weapon's own.
  Place(gap, gap, gap, {gap, gap});
}

void Crosshair::Place(float up, float down, float across, Vector2 corner) const {
  Move(top, 0, up);
  Move(bottom, 0, -down);
  Move(left, -across, 0);
  Move(right, across, 0);
  // Clockwise from the top right.
  const std::array<Vector2, 4> signs = {Vector2(1, 1), Vector2(1, -1), Vector2(-1, -1), Vector2(-1, 1)};
  // Corners beyond the fourth are not moved, and fewer than four are fine. An offset of (8, 6)
  // puts the second at (8, -6).
  for (size_t i = 0; i < corners.size() && i < signs.size(); ++i)
    Move(corners[i], signs[i].x * corner.x, signs[i].y * corner.y);
}

void Crosshair::SetShown(bool shown) const {
  if (root) root->SetActive(shown);
}

}  // namespace quenzo
