#pragma once

#include <string>
#include <vector>

#include "engine/base/ordered_map.h"

namespace quenzo {

template <class T>
class Schema;

// What has been found in one campaign level.
struct LevelProgress {
  static void Describe(Schema<LevelProgress>& schema);

  // The larger of each count. Throws ArgumentError for records of different levels.
  static LevelProgress Merge(const LevelProgress& x, const LevelProgress& y);

  bool operator==(const LevelProgress&) const = default;

  std::string levelKey;
  int coins = 0;  // Above 0: its hidden coin.
  int gems = 0;   // Above 0: its hidden gem.
  int stars = 0;  // Kept only by the cloud copy.
};

// The finds of all levels, as they travel between the device and a cloud.
struct CampaignProgressMemento {
  static void Describe(Schema<CampaignProgressMemento>& schema);

  // Nothing is lowered or dropped; a's levels come first.
  static CampaignProgressMemento Merge(const CampaignProgressMemento& a, const CampaignProgressMemento& b);

  // A level that stands twice is merged with itself.
  OrderedMap<std::string, LevelProgress> ToDictionary() const;

  // Whether `merged`, which holds all of this one, has a level or a find more.
  bool IsBehind(const CampaignProgressMemento& merged) const;

  std::vector<LevelProgress> levels;
  // The cloud copy is to be written even if it is not behind.
  bool forceCloudWrite = false;
};

}  // namespace quenzo
