/*
 * Calls Unbuilt first; the tier returned after it is 0.
 */
#include "game/items/definitions/tiered_item_tags.h"

#include "engine/base/unbuilt.h"

namespace quenzo {

int TieredItemTags::CurrentTier() {
  Unbuilt();
  return {};
}

}  // namespace quenzo
