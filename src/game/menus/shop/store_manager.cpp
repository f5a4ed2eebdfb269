/*
 * Keeps the count of purchases in Storage, passes on whether the store is busy, and lists the
 * packs' product ids.
 */
#include "game/menus/shop/store_manager.h"

#include "engine/device/store.h"
#include "game/items/registry/item_id_table.h"
#include "game/online/offers/offer_entry.h"
#include "game/storage/storage.h"

namespace quenzo {

bool StoreManager::get_HasPurchased() {
  return Storage::GetInt(kPurchaseCountKey, true) > 0;
}

void StoreManager::RecordPurchase() {
  Storage::SetInt(kPurchaseCountKey, Storage::GetInt(kPurchaseCountKey, true) + 1, true);
}

bool StoreManager::IsBusy() {
  return Store::IsBusy();
}

std::vector<std::string> StoreManager::GetPackProductIds(bool isGems) {
  std::vector<std::string> ids;
  // Ascending order makes position n the id of pack n, which PurchaseController relies on.
  for (int index = 0; index < ItemIdTable::kPackCount; ++index)
    ids.push_back(PackKey(isGems, index));
  return ids;
}

}  // namespace quenzo
