#pragma once

#include <string>
#include <vector>

#include "engine/base/ordered_map.h"

namespace quenzo {

// The weapons offered for trial, by category and tier, and the groupings of weapons that the hub and the progression
// menus offer from.
class TrialOfferGroups {
 public:
  using Tags = std::vector<std::string>;
  // By category from 0, then by tier, their prefab names. The server may replace it.
  using TrialOffers = OrderedMap<int, std::vector<Tags>>;
  static constexpr char kOverridesKey[] = "items.trialOffers";

  static TrialOffers GetCategoryChainOverrides();
  static OrderedMap<int, Tags> GroupTagsByCategory(const Tags& tags);
  static Tags ChainHeadTagsOfTier(int tier);
  static Tags GetOfferableAltKeyTags();
};

}  // namespace quenzo
