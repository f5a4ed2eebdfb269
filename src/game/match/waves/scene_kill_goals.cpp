/*
 * Works out the kill goal of a scene by a fixed order of precedence: training, then an override,
 * then the arena or the campaign level.
 */
#include "game/match/waves/scene_kill_goals.h"

#include "engine/base/text.h"
#include "game/core/definitions/rules/wave_rules.h"
#include "game/core/definitions/scene_names.h"
#include "game/core/flow/scene_loader.h"
#include "game/match/enemies/wave_spawner.h"
#include "game/startup/training_state.h"

namespace quenzo {

int SceneKillGoals::GetSceneValue(std::string_view sceneName) {
  const int trainingGoal = WaveRules::Get().trainingKillGoal;
  if (!TrainingState::get_IsTrainingFinished()) return trainingGoal;
  if (Text::EqualsIgnoreCase(sceneName, SceneNames::kTraining)) return trainingGoal;
  // Tested after both training cases, so an override cannot change the goal while the training is
  // unfinished or in its scene.
  if (sceneValueOverride) return *sceneValueOverride;
  return WaveSpawner::InOfflineArena() ? WaveSpawner::GetArenaGoal() : WaveSpawner::GetCampaignLevelGoal();
}

int SceneKillGoals::GetActiveSceneValue() {
  return GetSceneValue(SceneLoader::get_ActiveSceneName());
}

}  // namespace quenzo
