#include "game/items/inventory/item_manager.h"

#include "engine/base/unbuilt.h"

namespace quenzo {

bool ItemManager::IsAltKey(const std::string&) {
  Unbuilt();
  return {};
}

bool ItemManager::IsReservedTag(const std::string&) {
  Unbuilt();
  return {};
}

}  // namespace quenzo
