#pragma once

#include "engine/scene/scene.h"

namespace quenzo {

class ItemPrefab;
class Texture2D;
class UITexture;

// One button of the HUD's weapon carousel: the weapon that it stands for, and its picture.
class WeaponButton : public ScriptBehaviour {
 public:
  static void Describe(Schema<WeaponButton>& schema);

  Ref<ItemPrefab> get_Item() const { return item; }
  void set_Item(Ref<ItemPrefab> weapon) { item = std::move(weapon); }
  void SetPicture(const Ref<Texture2D>& picture);
  Ref<UITexture> get_Icon() const { return icon; }

 private:
  Ref<ItemPrefab> item;
  Ref<UITexture> icon;
};

}  // namespace quenzo
