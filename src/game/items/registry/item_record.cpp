/*
 * Prices a weapon from the server's list for its prefab, or by default if there is no such list.
 */
#include "game/items/registry/item_record.h"

#include "engine/base/log.h"
#include "game/items/inventory/chain_ownership.h"
#include "game/items/inventory/item_manager.h"
#include "game/items/registry/listed_price.h"
#include "game/online/config/remote_settings.h"

namespace quenzo {

ItemPrice ItemRecord::GetPrice() const {
  const auto list = RemoteSettings::ItemPriceLists.find(PrefabName);
  if (list == RemoteSettings::ItemPriceLists.end()) return ItemPrice::Default();
  // A list that cannot be priced is logged and costs this weapon the default, so the error does
  // not reach the caller.
  try {
    return ListedPrice(list->second, Tag, ChainOwnership::ResolveChainMember(Tag));
  } catch (const Error& error) {
    Log::Error("Cannot price {}: {}", PrefabName, error.what());
    return ItemPrice::Default();
  }
}

}  // namespace quenzo
