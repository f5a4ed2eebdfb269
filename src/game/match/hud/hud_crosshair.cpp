/*
 * Resolves the sprites of the crosshair once on wake, then drives them along two paths. A change
 * of weapon goes through ApplyWeaponIcons, which sets the look of each part and stores its resting
 * offset in crosshairOffsets. The frame update goes through UpdateCrosshair, which decides whether
 * the crosshair shows and, if so, has LayoutCrosshair place the parts from those offsets and the
 * current spread. Both paths end in LayoutCrosshair, so a new weapon's offsets count at once and a
 * changing spread is followed frame by frame.
 */
#include "game/match/hud/hud_crosshair.h"

#include "engine/ui/ui_sprite.h"
#include "game/items/inventory/item_manager.h"
#include "game/items/weapons/item_prefab.h"
#include "game/match/hud/match_hud.h"
#include "game/match/player/held_item.h"
#include "game/match/player/player_controller.h"
#include "game/match/player/player_mounts.h"
#include "game/match/player/weapon_scope.h"
#include "game/startup/training_state.h"

namespace quenzo {

QUENZO_REGISTER(HudCrosshair);

void HudCrosshair::Describe(Schema<HudCrosshair>& schema) {
  schema.Required("hud", &HudCrosshair::hud)
      .Field("crosshairTop", &HudCrosshair::crosshairTop)
      .Field("crosshairBottom", &HudCrosshair::crosshairBottom)
      .Field("crosshairRight", &HudCrosshair::crosshairRight)
      .Field("crosshairLeft", &HudCrosshair::crosshairLeft)
      .Field("crosshairCentre", &HudCrosshair::crosshairCentre)
      .Field("crosshairTopLeft", &HudCrosshair::crosshairTopLeft)
      .Field("crosshairBottomLeft", &HudCrosshair::crosshairBottomLeft)
      .Field("crosshairBottomRight", &HudCrosshair::crosshairBottomRight)
      .Field("crosshairTopRight", &HudCrosshair::crosshairTopRight);
}

void HudCrosshair::Awake() {
  // A part left unset in the scene yields a null sprite, so the code that walks or styles the
  // sprites checks each one first.
  const auto spriteOf = [](const Ref<GameObject>& part) { return part ? part->GetComponent<UISprite>() : nullptr; };
  crosshairTopSprite = spriteOf(crosshairTop);
  crosshairBottomSprite = spriteOf(crosshairBottom);
  crosshairRightSprite = spriteOf(crosshairRight);
  crosshairLeftSprite = spriteOf(crosshairLeft);
  crosshairCentreSprite = spriteOf(crosshairCentre);
  crosshairTopLeftSprite = spriteOf(crosshairTopLeft);
  crosshairBottomLeftSprite = spriteOf(crosshairBottomLeft);
  crosshairBottomRightSprite = spriteOf(crosshairBottomRight);
  crosshairTopRightSprite = spriteOf(crosshairTopRight);
  // The crosshair starts hidden, and its first shown frame turns it on.
  for (const Ref<UISprite>& sprite : CrosshairSprites()) {
    // This matches the initial false of crosshairShown. SetCrosshairShown returns early when the
    // state is unchanged, so sprites left on here would stay on until the crosshair had been shown
    // once and hidden again.
    if (sprite) sprite->set_enabled(false);
  }
}

void HudCrosshair::ApplyCrosshairPart(const Ref<UISprite>& sprite, const CrosshairPart& part, bool mirror) {
  if (!sprite) return;
  // An empty sprite name means the weapon has no such part. The object is switched off rather than
  // the sprite, because the sprite's enabled flag belongs to SetCrosshairShown; a part is visible
  // only when both are on.
  if (part.spriteName.empty()) return sprite->gameObject()->SetActive(false);
  // The weapon before may have left this part out and switched its object off.
  sprite->gameObject()->SetActive(true);
  sprite->set_spriteName(part.spriteName);
  sprite->SetDimensions(Mathf::RoundToInt(part.width), Mathf::RoundToInt(part.height));
  sprite->transform()->set_localPosition({part.offset.x, mirror ? -part.offset.y : part.offset.y, 0});
}

void HudCrosshair::ApplyWeaponIcons(Ref<GameObject> weapon) {
  const Ref<WeaponIconSet> definition = weapon ? weapon->GetComponentInChildren<WeaponIconSet>() : nullptr;
  using Entry = ItemLayoutDefaults::Entry;
  const ItemLayoutDefaults* icons = definition ? &definition->get_Icons() : nullptr;
  // The fallback is chosen for the whole set, not part by part: a weapon with an icon set that
  // leaves a part's name empty hides that part and does not get the HUD's own.
  const auto record = [&](Entry entry, const CrosshairPart& fallback) -> const CrosshairPart& {
    return icons ? icons->get_Part(entry) : fallback;
  };
  const CrosshairPart& centre = record(Entry::kCentre, crosshairCentrePart);
  const CrosshairPart& top = record(Entry::kTop, crosshairTopPart);
  const CrosshairPart& cornerTop = record(Entry::kCornerTop, crosshairCornerTopPart);
  const CrosshairPart& side = record(Entry::kSide, crosshairSidePart);
  const CrosshairPart& cornerBottom = record(Entry::kCornerBottom, crosshairCornerBottomPart);
  const CrosshairPart& bottom = record(Entry::kBottom, crosshairBottomPart);
  ApplyCrosshairPart(crosshairCentreSprite, centre, false);
  ApplyCrosshairPart(crosshairBottomSprite, bottom, false);
  ApplyCrosshairPart(crosshairTopSprite, top, false);
  ApplyCrosshairPart(crosshairLeftSprite, side, false);
  ApplyCrosshairPart(crosshairRightSprite, side, true);
  ApplyCrosshairPart(crosshairTopLeftSprite, cornerTop, false);
  ApplyCrosshairPart(crosshairTopRightSprite, cornerTop, true);
  ApplyCrosshairPart(crosshairBottomLeftSprite, cornerBottom, false);
  ApplyCrosshairPart(crosshairBottomRightSprite, cornerBottom, true);
  // The order must follow the fields of CrosshairOffsets. They are all Vector2, so two swapped
  // entries would still compile.
  crosshairOffsets = {bottom.offset, top.offset, side.offset, cornerBottom.offset, cornerTop.offset};
  LayoutCrosshair();
}

namespace {

void Place(const Ref<GameObject>& part, float x, float y) {
  if (part) part->transform()->set_localPosition({x, y, 0});
}

}  // namespace

// On a mount every part stands 12 units out, plus half the spread of the mount's gun; on foot each stands at its own
// offset, plus half the spread of the weapon in hand.
void HudCrosshair::LayoutCrosshair() {
  const Ref<PlayerController>& player = hud->player;
  // ApplyWeaponIcons can lead here while there is no player, hence the check.
  if (player && player->mounts->mounted) {
    const Ref<ItemPrefab> gun = player->heldItem->item;
    // With a currentSpread of 10 and a spreadScale.y of 2 the gap is 10 * 2 * 0.5 + 12 = 22;
    // without a gun it is 12. The weapon's own offsets play no part on a mount.
    const float gap = (gun ? gun->currentSpread * gun->spreadScale.y * 0.5f : 0) + 12;
    Place(crosshairTop, 0, gap);
    Place(crosshairTopRight, gap, gap);
    Place(crosshairRight, gap, 0);
    Place(crosshairBottomRight, gap, -gap);
    Place(crosshairBottom, 0, -gap);
    Place(crosshairBottomLeft, -gap, -gap);
    Place(crosshairLeft, -gap, 0);
    Place(crosshairTopLeft, -gap, gap);
    return;
  }
  const Ref<ItemPrefab> item = ItemManager::sharedManager ? ItemManager::sharedManager->get_ItemInHand() : nullptr;
  // With nothing in hand the parts stay where they were last put.
  if (!item) return;
  const float spread = item->currentSpread * item->spreadScale.y * 0.5f;
  // Offsets are stored as distances from the centre, and the signs here choose the side. With the
  // HUD's own offset of 8 and a spread of 10 the bottom bar stands at y = -18 and the top bar at y
  // = 18. Only y counts for these two, and only x for the left and right parts.
  Place(crosshairBottom, 0, -(crosshairOffsets.bottom.y + spread));
  Place(crosshairTop, 0, crosshairOffsets.top.y + spread);
  Place(crosshairLeft, -(crosshairOffsets.side.x + spread), 0);
  Place(crosshairRight, crosshairOffsets.side.x + spread, 0);
  // Corners widen along both axes by the full spread, so they stay level with the straight parts
  // when their offsets are equal.
  Place(crosshairBottomLeft, -(crosshairOffsets.cornerBottom.x + spread), -(crosshairOffsets.cornerBottom.y + spread));
  Place(crosshairBottomRight, crosshairOffsets.cornerBottom.x + spread, -(crosshairOffsets.cornerBottom.y + spread));
  Place(crosshairTopLeft, -(crosshairOffsets.cornerTop.x + spread), crosshairOffsets.cornerTop.y + spread);
  Place(crosshairTopRight, crosshairOffsets.cornerTop.x + spread, crosshairOffsets.cornerTop.y + spread);
}

std::array<Ref<UISprite>, 9> HudCrosshair::CrosshairSprites() const {
  return {crosshairTopSprite,        crosshairBottomSprite,      crosshairRightSprite,
          crosshairLeftSprite,       crosshairCentreSprite,      crosshairTopLeftSprite,
          crosshairBottomLeftSprite, crosshairBottomRightSprite, crosshairTopRightSprite};
}

void HudCrosshair::SetCrosshairShown(bool shown) {
  // The frame update calls this every time, so the sprites are touched only when the state
  // changes.
  if (shown == crosshairShown) return;
  crosshairShown = shown;
  for (const Ref<UISprite>& sprite : CrosshairSprites()) {
    if (sprite) sprite->set_enabled(shown);
  }
}

// Hidden while the player aims; in the training's first lessons also while a hint holds the game.
void HudCrosshair::UpdateCrosshair() {
  const bool early = TrainingState::get_IsTrainingRunning();
  // The pause flag counts only while the training runs; outside it, aiming alone hides the
  // crosshair.
  const bool shown = !hud->player->scope->IsZoomed() && !(early && TrainingState::pauseMenuOpen);
  SetCrosshairShown(shown);
  // A hidden crosshair is not moved, and the frame that shows it again lays it out with the spread
  // of that moment.
  if (shown) LayoutCrosshair();
}

}  // namespace quenzo
