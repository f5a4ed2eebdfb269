#include "game/startup/launcher.h"

#include "engine/device/application.h"
#include "engine/render/display.h"
#include "engine/ui/controls/ui_progress_bar.h"
#include "game/core/definitions/item_storage_keys.h"
#include "game/core/definitions/loading_scene_names.h"
#include "game/core/definitions/profile_mark_keys.h"
#include "game/core/definitions/rules_of_play.h"
#include "game/core/diagnostics/device_log.h"
#include "game/core/flow/scene_loader.h"
#include "game/core/platform/device_class.h"
#include "game/services/misc/android_bridge.h"
#include "game/startup/startup_coordinator.h"
#include "game/startup/startup_loader.h"
#include "game/startup/training_state.h"
#include "game/storage/storage.h"

namespace quenzo {

QUENZO_REGISTER(Launcher);

void Launcher::Describe(Schema<Launcher>& schema) {
  schema.Required("bar", &Launcher::bar);
}

void Launcher::Start() {
  backHandle = BackButtonStack::get_Instance()->Register(&Application::Quit, "Launcher");
  Display::LimitPictures(StartupLoader::kStillPictureSeconds);
  StartCoroutine(&Launcher::Launch);
}

void Launcher::OnDestroy() {
  // The start-up scene shows the same title with the bar where this one left it, and keeps the limit on.
  if (!startupTask.task().IsCompleted()) Display::LimitPictures(0);
}

Routine Launcher::Launch() {
  Storage::HasKey(ProfileMarkKeys::ProfileCreatedKey);
  CorrectTrainingStep();
  DeviceLog::Init();
  // Read now, so that a fault in their table shows at start.
  RulesOfPlay::Get();
  StartupLoader::InstantiatePersistentPrefab();

  for (Routine steps = ProgressSteps(); steps.MoveNext();) {
    bar->set_value(steps.Current());
    co_await NextFrame();
  }
  SceneLoader::get_Instance()->LoadSceneAsync(LoadingSceneNames::kStartup);
  // The Android side is asked its one question while the first scene loads; elsewhere this does nothing.
  AndroidBridge::Call(1);
  startupTask.SetResult(true);
}

Routine Launcher::ProgressSteps() {
  co_yield kProgressAtEnd / 2;
  DeviceClass::IsLowEndDevice = DeviceClass::DetectLowEndDevice();
  StartupCoordinator::ApplyFrameRate();
  co_yield kProgressAtEnd;
}

// A player who quit the guided armoury visit after putting the armour on cannot be taught to put it on again.
void Launcher::CorrectTrainingStep() {
  if (TrainingState::get_TrainingStep() != TrainingStep::ArmouryVisit) return;
  const std::string armour = Storage::GetString(ItemStorageKeys::get_WornArmourKey());
  if (armour.empty() || armour == "0" || armour == ItemStorageKeys::get_WornArmourEmptyValue()) return;
  TrainingState::set_TrainingStep(TrainingStep::FirstMatches);
}

}  // namespace quenzo
