#include "game/core/definitions/global_state.h"

#include "engine/base/text.h"
#include "engine/device/application.h"
#include "engine/device/player_prefs.h"
#include "game/core/definitions/loading_scene_names.h"
#include "game/core/definitions/match_type.h"
#include "game/core/definitions/mode_flags.h"
#include "game/core/definitions/preference_keys.h"
#include "game/core/definitions/rules_of_play.h"
#include "game/core/definitions/scene_names.h"
#include "game/core/flow/scene_loader.h"
#include "game/core/platform/device_class.h"
#include "game/items/loading/map_loading_screen.h"
#include "game/match/enemies/wave_spawner.h"
#include "game/scene/audio/music_manager.h"
#include "game/startup/training_state.h"

namespace quenzo {
namespace {

constexpr char kHighFrameRateKey[] = "option.highFrameRate";
constexpr int kHighFrameRate = 60;
constexpr int kLowFrameRate = 30;

}  // namespace

std::string GlobalState::get_VersionTag() {
  return Application::version();
}

int GlobalState::GetSceneValue(std::string_view sceneName) {
  const int trainingGoal = RulesOfPlay::Get().trainingKillGoal;
  if (!TrainingState::get_IsTrainingFinished()) return trainingGoal;
  if (Text::EqualsIgnoreCase(sceneName, SceneNames::kTraining)) return trainingGoal;
  if (sceneValueOverride) return *sceneValueOverride;
  return MatchType::InOfflineArena ? WaveSpawner::GetArenaGoal() : WaveSpawner::GetCampaignLevelGoal();
}

int GlobalState::GetActiveSceneValue() {
  return GetSceneValue(SceneLoader::get_ActiveSceneName());
}

// Without a stored choice the device decides, and it is asked each time: the first scene asks before the launch has
// looked at the device, and a desktop must not keep the battery saver that this early answer gives.
bool GlobalState::get_HighFrameRate() {
  if (!highFrameRate && PlayerPrefs::HasKey(kHighFrameRateKey))
    highFrameRate = PlayerPrefs::GetInt(kHighFrameRateKey, 1) == 1;
  return highFrameRate ? *highFrameRate : !DeviceClass::DetectLowEndDevice();
}

void GlobalState::set_HighFrameRate(bool on) {
  highFrameRate = on;
  PlayerPrefs::SetInt(kHighFrameRateKey, on ? 1 : 0);
  Application::set_targetFrameRate(on ? kHighFrameRate : kLowFrameRate);
}

int GlobalState::GetCounterDifference() {
  if (counterDifference == kNotComputed) {
    counterDifference = PlayerPrefs::GetInt(PreferenceKeys::get_DaysPlayedKey(), 1) -
                        PlayerPrefs::GetInt(PreferenceKeys::DaysAtInstallPrefKey, 1);
  }
  return counterDifference;
}

void GlobalState::ResetMatchFlags() {
  MatchType::IsMultiplayer = true;
  MatchType::InOfflineArena = false;
  ModeFlags::ClearModeFlags();
}

std::shared_ptr<AsyncOperation> GlobalState::LeaveToLobbyScene() {
  const bool capturePoints = ModeFlags::isCapturePoints;  // The one flag that this way out leaves alone.
  ResetMatchFlags();
  ModeFlags::isCapturePoints = capturePoints;

  MusicManager::keepMusicOnNextLoad = true;
  MapLoadingScreen::mapName = SceneNames::kMainMenu;
  MapLoadingScreen::loadingPicture = nullptr;
  MapLoadingScreen::loadTarget = nullptr;
  return SceneManager::LoadSceneAsync(LoadingSceneNames::kLoading);
}

}  // namespace quenzo
