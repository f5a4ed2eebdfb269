/*
 * Switches one slot between an item's picture and an optional empty view, remembering the tag and
 * category of a worn item for those who ask later.
 */
#include "game/match/killer/category_slot_row.h"

#include "engine/render/texture_2d.h"
#include "engine/ui/ui_texture.h"
#include "game/core/definitions/item_storage_keys.h"
#include "game/items/registry/item_registry.h"

namespace quenzo {

QUENZO_REGISTER(CategorySlotRow);

void CategorySlotRow::Describe(Schema<CategorySlotRow>& schema) {
  schema.Required("itemView", &CategorySlotRow::itemView).Field("emptyView", &CategorySlotRow::emptyView);
}

// The category plays no part here: the empty value of a hat also counts as empty in a slot for
// boots.
bool CategorySlotRow::IsEmptySlotValue(const std::string& tag) {
  return tag.empty() || tag == ItemStorageKeys::get_WornHatEmptyValue() ||
         tag == ItemStorageKeys::get_WornArmourEmptyValue() || tag == ItemStorageKeys::get_CapeSlotEmptyValue() ||
         tag == ItemStorageKeys::get_WornBootsEmptyValue() || tag == ItemStorageKeys::get_WornMaskEmptyValue();
}

void CategorySlotRow::Set(const std::string& tag, int category) {
  const bool empty = IsEmptySlotValue(tag);
  itemView->gameObject()->SetActive(!empty);
  if (emptyView) emptyView->SetActive(empty);
  if (empty) {
    shownTag.clear();
    shownCategory = -1;
    return;
  }
  shownTag = tag;
  shownCategory = category;
  itemView->set_mainTexture(ItemRegistry::LoadPrefab(tag, category, std::nullopt, true));
}

// Takes just the picture away; the remembered tag and category stay until the next Set.
void CategorySlotRow::Clear() {
  itemView->set_mainTexture(nullptr);
}

}  // namespace quenzo
