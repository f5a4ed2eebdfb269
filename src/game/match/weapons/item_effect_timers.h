#pragma once

#include <array>

#include "game/items/wear/tiered_item_tags.h"

namespace quenzo {

// The seconds left of each consumable that is at work.
class ItemEffectTimers {
 public:
  static constexpr char speedBoostTag[] = "potion_haste";
  static constexpr char effectTagB[] = "potion_might";
  static constexpr char effectTagC[] = "potion_regeneration";
  static constexpr std::array<const char*, 4> effectTagList = {speedBoostTag, effectTagC, effectTagB,
                                                               TieredItemTags::kCloak};
};

}  // namespace quenzo
