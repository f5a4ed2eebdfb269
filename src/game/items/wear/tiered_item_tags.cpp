#include "game/items/wear/tiered_item_tags.h"

#include "engine/base/unbuilt.h"

namespace quenzo {

int TieredItemTags::CurrentTier() {
  Unbuilt();
  return {};
}

}  // namespace quenzo
