#pragma once

#include <array>

#include "engine/scene/scene.h"
#include "game/items/wear/tiered_item_tags.h"

namespace quenzo {

class PlayerController;

// The seconds left of each consumable that is at work.
class ItemEffectTimers : public MonoBehaviour {
 public:
  static constexpr char speedBoostTag[] = "potion_haste";
  static constexpr char effectTagB[] = "potion_might";
  static constexpr char effectTagC[] = "potion_regeneration";
  static constexpr std::array<const char*, 4> effectTagList = {speedBoostTag, effectTagC, effectTagB,
                                                               TieredItemTags::kCloak};
  static inline Ref<ItemEffectTimers> instance;
  void Tick(Ref<PlayerController> player, float deltaTime);
  void RestoreAll(Ref<PlayerController> player);
  void End(const std::string& tag, Ref<PlayerController> player, bool runEndAction);
  static bool HasTimer(const std::string& tag);
  float GetRemaining(const std::string& tag) const;
  std::vector<std::string> startOrder;
};

}  // namespace quenzo
