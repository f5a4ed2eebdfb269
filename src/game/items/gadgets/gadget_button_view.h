#pragma once

#include <vector>

#include "engine/scene/scene.h"

namespace quenzo {

class Animator;
class Texture2D;
class UIBasicSprite;
class UITexture;
class UITweener;
class UIWidget;
struct CatalogueRecord;

// One equipped gadget, as the HUD lists it.
struct GadgetHudEntry {
  Ref<Texture2D> prefab;  // Its icon.
  const CatalogueRecord* record = nullptr;
};

// The widgets of the HUD's gadget button and its selector, for `HudItemElement` to fill.
class GadgetButtonView : public ScriptBehaviour {
 public:
  static void Describe(Schema<GadgetButtonView>& schema);

  // Opens or closes the selector.
  void SetPressed(bool pressed);
  Ref<UIWidget> GetWidget();
  // Fits the picture to the size that the player has given the button.
  void ApplyScale();

  // One of each for each slot.
  std::vector<Ref<UITexture>> slotIcons;
  std::vector<Ref<UIBasicSprite>> effectFills;    // The time left of the gadget at work.
  std::vector<Ref<UIBasicSprite>> rechargeFills;  // The time left before the gadget can be used again.

  std::vector<Ref<GameObject>> shownWithThreeGadgets;
  Ref<GameObject> switchHint;
  Ref<UITweener> readyTween;
  // Lit under the finger while the selector is open, one for each slot.
  std::vector<Ref<GameObject>> slotHighlights;
  // The selector's panel; the touch buttons that it covers fade while it is open.
  Ref<GameObject> selectorPanel;
  // Pictures that must not read backwards when the button is mirrored to the other side of the screen.
  std::vector<Ref<Transform>> mirroredParts;

 private:
  Ref<Animator> animator;  // Has the flag "open".
  Ref<Transform> scaled;
  Ref<UIWidget> widget;
};

}  // namespace quenzo
