#include "game/progression/campaign/campaign_levels.h"

#include "engine/base/clock.h"
#include "engine/base/log.h"
#include "engine/navigation/nav_mesh_surface.h"
#include "engine/render/camera.h"
#include "engine/render/display.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene_manager.h"
#include "game/core/definitions/scene_names.h"
#include "game/items/loading/map_loading_screen.h"
#include "game/match/hud/play_preparation.h"
#include "game/match/matchmaking/match_mode_state.h"
#include "game/match/state/match_scores.h"
#include "game/match/state/match_state.h"
#include "game/match/state/match_type.h"
#include "game/match/waves/campaign_level_state.h"
#include "game/progression/campaign/campaign_boxes.h"
#include "game/startup/training_state.h"

namespace quenzo {
namespace {

// An offline level builds its player, and so his HUD, in its first frame. What that frame would load and paint for the
// HUD is done behind the loading screen instead, as a networked match does it behind its own: the HUD and its pictures
// loaded, its sprites and glyphs painted into the interface's sheet.
void PrepareTheHudAhead() {
  const double start = Clock::ThreadMilliseconds();
  const int loaded = PlayPreparation::LoadAhead();
  Log::Info("Loaded {} resources for the level ahead in {:.1f} ms of processor time", loaded,
            Clock::ThreadMilliseconds() - start);
  // What is not drawn needs no sheet.
  if (!Display::drawsEveryFrame()) return;
  const double paintStart = Clock::ThreadMilliseconds();
  const int painted = PlayPreparation::PaintAhead();
  Log::Info("Painted {} of the HUD's sprites and glyphs ahead of the level in {:.1f} ms of processor time", painted,
            Clock::ThreadMilliseconds() - paintStart);
}

// Once the level's and the HUD's materials are made, the code the renderer makes for their shaders is made here too,
// not in the level's first frame, whose own warm-up then finds nothing left to draw but what that frame asks for anew.
void WarmUpTheLevelsDrawing(const GameObject& holder) {
  if (!Display::drawsEveryFrame()) return;
  Ref<Camera> camera = holder.GetComponentInChildren<Camera>(true);
  if (!camera) camera = Camera::main();
  if (!camera) return;
  const double start = Clock::ThreadMilliseconds();
  camera->WarmUp();
  Log::Info("Warmed up the level's drawing ahead in {:.1f} ms of processor time", Clock::ThreadMilliseconds() - start);
}

// The level's scene is built behind the loading screen too, and its walkable ground with it, which its creatures' first
// path would otherwise build in a frame of play.
void BuildTheLevelAhead(const std::string& levelName) {
  const double start = Clock::ThreadMilliseconds();
  const GameObject& holder = SceneManager::BuildAhead(levelName);
  const double groundStart = Clock::ThreadMilliseconds();
  NavMeshSurface::BuildAheadIn(holder);
  Log::Info("Built the level ahead in {:.1f} ms of processor time, its walkable ground in {:.1f} ms",
            groundStart - start, Clock::ThreadMilliseconds() - groundStart);
  WarmUpTheLevelsDrawing(holder);
}

}  // namespace

void CampaignLevels::Play(const std::string& levelName) {
  MatchState::Reset();
  MatchType::Current().IsMultiplayer = false;
  MatchType::Current().InOfflineArena = false;
  MatchScores::Current().set_MatchScore(0);
  CampaignLevelState::currentLevelName = levelName;
  TrainingState::set_IsTrainingLevelOpen(levelName == SceneNames::kTraining);
  for (const CampaignBox& box : CampaignBoxes::All()) {
    for (const CampaignLevel& level : box.levels) {
      if (level.name == levelName) CampaignLevelState::currentBoxName = box.name;
    }
  }
  MatchModeState::LoadItemsForMap(levelName);
  MapLoadingScreen::Open(levelName, nullptr, [levelName] {
    PrepareTheHudAhead();
    BuildTheLevelAhead(levelName);
  });
}

}  // namespace quenzo
