/*
 * Puts a weapon's picture on its carousel button, and switches the icon's object off when the
 * picture is null, so that no old texture stays up.
 */
#include "game/match/hud/weapon_button.h"

#include "engine/render/texture_2d.h"
#include "engine/ui/ui_texture.h"
#include "game/items/weapons/item_prefab.h"

namespace quenzo {

QUENZO_REGISTER(WeaponButton);

void WeaponButton::Describe(Schema<WeaponButton>& schema) {
  schema.Required("icon", &WeaponButton::icon);
}

void WeaponButton::SetPicture(const Ref<Texture2D>& picture) {
  icon->set_mainTexture(picture);
  icon->gameObject()->SetActive(static_cast<bool>(picture));
}

}  // namespace quenzo
