#pragma once

#include <array>

#include "engine/scene/scene.h"
#include "game/items/widgets/weapon_icon_set.h"

namespace quenzo {

class MatchHud;
class UISprite;

// A part of the HUD (`hud->crosshair`): the nine parts of the crosshair, drawn as the weapon in hand names them and
// opened with its spread, and hidden while the player aims.
class HudCrosshair : public ScriptBehaviour {
 public:
  static void Describe(Schema<HudCrosshair>& schema);

  Ref<MatchHud> hud;

  // Takes the weapon's crosshair, or the HUD's own where the weapon names none.
  void ApplyWeaponIcons(Ref<GameObject> weapon);
  // Draws one part of the crosshair where it stands at rest; `mirror` puts it below the centre line.
  static void ApplyCrosshairPart(const Ref<UISprite>& sprite, const CrosshairPart& part, bool mirror);
  // Opens the parts with the spread of the weapon in hand. The centre never moves.
  void LayoutCrosshair();
  // Turns the nine sprites on or off; their objects keep their own state.
  void SetCrosshairShown(bool shown);
  // Once a frame while there is a player, from the HUD.
  void UpdateCrosshair();

 private:
  void Awake() override;
  std::array<Ref<UISprite>, 9> CrosshairSprites() const;

  // The nine parts of the crosshair, and the sprite of each, taken on wake.
  Ref<GameObject> crosshairTop;
  Ref<GameObject> crosshairBottom;
  Ref<GameObject> crosshairRight;
  Ref<GameObject> crosshairLeft;
  Ref<GameObject> crosshairCentre;
  Ref<GameObject> crosshairTopLeft;
  Ref<GameObject> crosshairBottomLeft;
  Ref<GameObject> crosshairBottomRight;
  Ref<GameObject> crosshairTopRight;
  Ref<UISprite> crosshairTopSprite;
  Ref<UISprite> crosshairBottomSprite;
  Ref<UISprite> crosshairRightSprite;
  Ref<UISprite> crosshairLeftSprite;
  Ref<UISprite> crosshairCentreSprite;
  Ref<UISprite> crosshairTopLeftSprite;
  Ref<UISprite> crosshairBottomLeftSprite;
  Ref<UISprite> crosshairBottomRightSprite;
  Ref<UISprite> crosshairTopRightSprite;
  // The crosshair of a weapon that names none: a bar above, below and on each side, 8 units out, and no centre.
  static constexpr char kVerticalBarSprite[] = "round_small";
  static constexpr char kHorizontalBarSprite[] = "round_small";
  CrosshairPart crosshairCentrePart{"", 12, 12, {0, 0}};
  CrosshairPart crosshairBottomPart{kVerticalBarSprite, 12, 12, {0, 8}};
  CrosshairPart crosshairTopPart{kVerticalBarSprite, 12, 12, {0, 8}};
  CrosshairPart crosshairSidePart{kHorizontalBarSprite, 12, 12, {8, 0}};
  CrosshairPart crosshairCornerBottomPart{"", 12, 12, {8, 8}};
  CrosshairPart crosshairCornerTopPart{"", 12, 12, {8, 8}};
  // How far from the centre each part in use stands before the spread widens it.
  struct CrosshairOffsets {
    Vector2 bottom, top, side, cornerBottom, cornerTop;
  };
  CrosshairOffsets crosshairOffsets{};
  bool crosshairShown = false;
};

}  // namespace quenzo
