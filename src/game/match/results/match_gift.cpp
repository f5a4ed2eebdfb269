#include "game/match/results/match_gift.h"

#include "engine/render/texture_2d.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_texture.h"
#include "game/items/wear/item_category.h"
#include "game/menus/armoury/armoury_item_state.h"
#include "game/menus/armoury/item_grants.h"
#include "game/menus/armoury/worn_items.h"
#include "game/storage/storage.h"

namespace quenzo {

QUENZO_REGISTER(MatchGift);

void MatchGift::Describe(Schema<MatchGift>& schema) {
  schema.Field("picture", &MatchGift::picture)
      .Field("nameLabel", &MatchGift::nameLabel)
      .Method("Close", &MatchGift::Close);
}

void MatchGift::Hand() {
  const HubSelection gift{kItemTag, kItemCategory};
  // A gift is the player's before it is worn, and it is given once.
  if (!ArmouryItemState::IsOwned(gift))
    ItemGrants::GrantItem(kItemCategory, kItemTag, 1, 0, nullptr, nullptr, true, false);
  WornItems::EquipIfDifferent(kItemTag, kItemCategory, true);
  Storage::SetInt(kHintKey, 0, false);
  if (picture) picture->set_mainTexture(ArmouryItemState::PictureOf(gift));
  if (nameLabel) nameLabel->set_text(ArmouryItemState::DisplayNameOf(gift));
}

void MatchGift::Close() {
  transform()->SetParent(nullptr);
  Destroy(gameObject());
}

void MatchGift::OnEnable() {
  backHandle.Dispose();
  if (const Ref<BackButtonStack> stack = BackButtonStack::get_Instance())
    backHandle = stack->Register(this, &MatchGift::Close, "Gift");
}

void MatchGift::OnDisable() {
  backHandle.Dispose();
}

}  // namespace quenzo
