#pragma once

#include <array>
#include <map>
#include <string>
#include <vector>

#include "engine/base/ordered_map.h"
#include "engine/scene/scene.h"
#include "game/items/wear/tiered_item_tags.h"

namespace quenzo {

class PlayerController;

// The seconds left of each consumable that is at work, and what each does to the player when it starts and ends. It
// outlasts scenes, so an effect carries over into the next match.
class ItemEffectTimers : public ScriptBehaviour {
 public:
  static constexpr char speedBoostTag[] = "potion_haste";
  static constexpr char mightTag[] = "potion_might";
  static constexpr char regenerationTag[] = "potion_regeneration";
  static constexpr std::array<const char*, 4> effectTagList = {speedBoostTag, regenerationTag, mightTag,
                                                               TieredItemTags::kCloak};
  static inline Ref<ItemEffectTimers> instance;
  // With the item's tag.
  static inline Event<const std::string&> timerStarted;
  static inline Event<const std::string&> timerEnded;

  // One that is running keeps its time unless `restart`. Its start action runs once on each player: a second use on
  // the same player would stack it (gravity lowered twice and raised once).
  void StartWithDefault(const std::string& tag, Ref<PlayerController> player, bool restart = false);
  void Tick(Ref<PlayerController> player, float deltaTime);
  void End(const std::string& tag, Ref<PlayerController> player, bool runEndAction = true);
  // Applies what is running to a new player.
  void RestoreAll(Ref<PlayerController> player);
  void Clear();

  static bool HasTimer(const std::string& tag) { return instance && instance->remaining.contains(tag); }
  // With what worn items add.
  float GetRemaining(const std::string& tag) const;
  // 0 for a tag that is not timed.
  static float DurationOf(const std::string& tag);

  OrderedMap<std::string, float> remaining;
  std::vector<std::string> startOrder;

 private:
  std::map<std::string, Ref<PlayerController>> startedOn;  // The player whose start action ran, by tag.

  void Awake() override;
};

}  // namespace quenzo
