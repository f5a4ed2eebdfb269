/*
 * Records an item as owned by storing 1 under its tag's key; a tag without a key is logged and
 * nothing is stored.
 */
#include "game/items/registry/item_registry.h"
#include "game/match/player/player_controller.h"
#include "game/storage/storage.h"

namespace quenzo {

void PlayerController::MarkItemOwned(const std::string& tag) {
  const std::string storageKey = ItemRegistry::GetStorageKeyOfTag(tag);
  if (storageKey.empty()) {
    Log::Error("The item \"{}\" has no owned flag", tag);
    return;
  }
  Storage::SetInt(storageKey, 1, true);
}

}  // namespace quenzo
