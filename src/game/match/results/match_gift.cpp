#include "game/match/results/match_gift.h"

#include "engine/render/texture_2d.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_texture.h"
#include "game/items/inventory/chain_ownership.h"
#include "game/items/inventory/item_manager.h"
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

std::string MatchGift::GiftTag() {
  const HubSelection promised{kItemTag, kItemCategory};
  if (!ArmouryItemState::IsOwned(promised)) return kItemTag;
  // The vest is the player's already, from the training: the gift is the next step of its ladder. With the whole
  // ladder owned it is the best of it, which he then wears.
  const std::string next = ArmouryItemState::TagOnSale(promised);
  return next.empty() ? ChainOwnership::LastOwnedInChainOrSpecial(kItemTag) : next;
}

void MatchGift::Hand() {
  const std::string tag = GiftTag();
  const HubSelection gift{tag, kItemCategory};
  // A gift is the player's before it is worn, and it is given once.
  if (tag != ChainOwnership::LastOwnedInChainOrSpecial(kItemTag))
    ItemGrants::GrantItem(kItemCategory, tag, 1, 0, nullptr, nullptr, true, false);
  WornItems::EquipIfDifferent(tag, kItemCategory, true);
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
