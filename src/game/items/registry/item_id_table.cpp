#include "game/items/registry/item_id_table.h"

#include "engine/base/unbuilt.h"

namespace quenzo {

std::optional<ItemPrice> ItemIdTable::GetPriceOfTag(const std::string&) {
  Unbuilt();
  return {};
}

}  // namespace quenzo
