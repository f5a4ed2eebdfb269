/*
 * Gives the number of the current level from the campaign boxes, or 0 when its scene is not found
 * among them.
 */
#include "game/match/waves/static_flag_table.h"

#include "game/progression/campaign/campaign_boxes.h"

namespace quenzo {

void StaticFlagTable::ResetStarConditions() {
  noDamageStar = true;
  inTimeStar = true;
  levelSeconds = 0;
}

int StaticFlagTable::GetValue() {
  const CampaignLevel* level = CampaignBoxes::TryFindLevel(currentLevelName);
  return level ? level->number : 0;
}

}  // namespace quenzo
