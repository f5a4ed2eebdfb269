#pragma once

#include "engine/scene/scene.h"

namespace quenzo {

class Texture;
class UITexture;

// One reward's picture, under a lock until it can be had.
class ShowcaseSlot : public ScriptBehaviour {
 public:
  static void Describe(Schema<ShowcaseSlot>& schema);

  void Show(const Ref<Texture>& texture, bool unlocked, bool owned);
  void Hide() { gameObject()->SetActive(false); }

 private:
  Ref<UITexture> picture;
  Ref<GameObject> lockOverlay;
  Color baseColour = Color::white;
};

// The grid of everything that a league brings: weapon skins, hats and player skins.
class ItemShowcase : public ScriptBehaviour {
 public:
  static void Describe(Schema<ItemShowcase>& schema);

  void ShowTier(int tier);

 private:
  Ref<GameObject> header;  // Shown when there are hats.
};

}  // namespace quenzo
