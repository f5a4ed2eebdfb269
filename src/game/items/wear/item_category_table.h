#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/base/ordered_map.h"
#include "engine/base/ref.h"
#include "game/items/wear/item_category.h"

namespace quenzo {

class PlayerController;

// The worn items by category: their chains, the tier and league rank they need, the armour they give and what putting
// them on does. The first chain of the hats and of the armours is a ladder of six tiers of three pieces.
class ItemCategoryTable {
 public:
  using Tags = std::vector<std::string>;
  using Chains = std::vector<Tags>;
  using TagsByRank = OrderedMap<int, Tags>;

  using ItemAction = std::function<void(Ref<PlayerController>)>;
  struct EffectPair {
    ItemAction putOn;
    ItemAction takeOff;
  };
  using Effects = OrderedMap<std::string, EffectPair>;

  // The keys of BuildLeagueHatGroups.
  enum HatGroup { kUnlockedHats = 0, kLockedHats = 1, kOwnedHats = 2 };

  static const OrderedMap<int, Chains>& chainsByCategory();
  // Null for a tag that is not worn.
  static const Tags* FindChain(const std::string& tag);
  static const OrderedMap<std::string, std::string>& textTermByTag();

  // Armour.
  static const OrderedMap<std::string, float>& armourByTag();
  static const OrderedMap<std::string, std::vector<float>>& armourByTierByTag();
  // What a piece gives this player: never more than the best piece of the lower of their tier and `tierCap`.
  static float GetItemStat(const std::string& tag, int tierCap);
  static int GetCombinedArmour(const std::string& pieceTag, const std::string& otherPieceTag);
  static void RefreshArmourCache(int tierCap);
  // Finds what RefreshArmourCache reads of each piece and makes the cache's entries, with nothing left in them, so that
  // the first life in play only writes their values: behind the loading screen.
  static void PrepareArmourCache();
  // What is left of each piece's armour; hits wear it down until the next refresh.
  static inline OrderedMap<std::string, float> armourCache;

  // An item with no entry does nothing when it is put on or taken off.
  static const Effects& EffectsOf(int category);
  static const Effects& hatEffects() { return EffectsOf(ItemCategory::kHat); }
  static const Effects& bootsEffects() { return EffectsOf(ItemCategory::kBoots); }
  static const Effects& armourEffects() { return EffectsOf(ItemCategory::kArmour); }
  static const Effects& capeEffects() { return EffectsOf(ItemCategory::kCape); }

  // Requirements, both from 0.
  static int GetRequiredTier(const std::string& tag);
  static int GetRequiredRank(const std::string& tag, int category);

  // The next ladder piece that a reward box may give, or the empty text.
  static std::string GetArmourRewardTag(int category);
  // A hat that is no helmet, and so shows even where armour is hidden.
  static bool IsHatNotHelmet(const std::string& tag);

  // Lists for menus. `filtered` leaves out the league hats, and `headsOnly` all but each chain's first tag.
  static Tags GetCategoryTags(int category, bool filtered);
  static Tags GetTagsUpToTier(int category, int highestTier, bool headsOnly);
  // The league hats.
  static TagsByRank GetTagsByRank();
  static TagsByRank GetUnownedTagsByRank();
  static OrderedMap<int, Tags> BuildLeagueHatGroups();

  // Called when the rent of a worn item ends; unlike a weapon, it leaves nothing to clear away.
  static void HandleTag(const std::string& /*tag*/) {}
};

}  // namespace quenzo
