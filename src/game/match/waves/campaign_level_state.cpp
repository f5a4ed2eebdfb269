/*
 * Clears the state of the level being played for a new start, and finds its number by looking its
 * scene up among the campaign boxes.
 */
#include "game/match/waves/campaign_level_state.h"

#include "game/progression/campaign/campaign_boxes.h"

namespace quenzo {

void CampaignLevelState::ResetStarConditions() {
  noDamageStar = true;
  inTimeStar = true;
  levelSeconds = 0;
}

int CampaignLevelState::GetLevelNumber() {
  const CampaignLevel* level = CampaignBoxes::TryFindLevel(currentLevelName);
  return level ? level->number : 0;
}

}  // namespace quenzo
