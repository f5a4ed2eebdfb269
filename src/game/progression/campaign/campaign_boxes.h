#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/base/ordered_map.h"

// The campaign as tables/campaign.yaml defines it.

namespace quenzo {

struct CampaignLevel {
  std::string name;  // Its scene.
  std::string titleTerm;
  std::string numberText;  // "1-3": the box, and the place in it.
  int number = 0;          // Its row in the enemy tables, which is not the order of play.
  int killGoal = 0;        // 0 leaves it to the default.
  float threshold = 0;     // Seconds: the clock that a win must beat for the level's third star.
};

struct CampaignBox {
  std::string name;
  std::string titleTerm;
  std::vector<CampaignLevel> levels;
  int starsToOpen = 0;
  int experienceBonus = 0;
  int completionCoins = 0;
  int completionGems = 0;
};

class CampaignBoxes {
 public:
  // In the order of play.
  static const std::vector<CampaignBox>& All();
  // Null for an unknown name.
  static const CampaignBox* FindBox(std::string_view name);

  // An unknown name is logged, and gives the first level.
  static const CampaignLevel& FindLevel(std::string_view name);
  // Also finds the training and the level that is in no box. Null for any other scene.
  static const CampaignLevel* TryFindLevel(std::string_view name);
};

class LevelItemTable {
 public:
  // The item that a level awards, for those that do.
  static const OrderedMap<std::string, std::string>& tagByScene();
};

struct CampaignSceneFlags {
  // The results screen has just left the last level of a box.
  static inline bool boxJustCompleted = false;
};

}  // namespace quenzo
