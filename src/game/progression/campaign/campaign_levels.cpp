#include "game/progression/campaign/campaign_levels.h"

#include "game/core/definitions/global_definitions.h"
#include "game/core/definitions/global_state.h"
#include "game/items/loading/map_loading_screen.h"
#include "game/match/matchmaking/match_mode_state.h"
#include "game/match/waves/campaign_level_state.h"
#include "game/progression/campaign/campaign_boxes.h"
#include "game/startup/training_state.h"

namespace quenzo {

void CampaignLevels::Play(const std::string& levelName) {
  GlobalState::ResetMatchFlags();
  GlobalDefinitions::IsMultiplayer = false;
  GlobalDefinitions::InOfflineArena = false;
  GlobalState::set_MatchScore(0);
  CampaignLevelState::currentLevelName = levelName;
  TrainingState::set_IsTrainingLevelOpen(levelName == SceneNames::kTraining);
  for (const CampaignBox& box : CampaignBoxes::All()) {
    for (const CampaignLevel& level : box.levels) {
      if (level.name == levelName) CampaignLevelState::currentBoxName = box.name;
    }
  }
  MatchModeState::LoadItemsForMap(levelName);
  MapLoadingScreen::Open(levelName);
}

}  // namespace quenzo
