#include "game/startup/training_state.h"

#include "engine/base/unbuilt.h"
#include "game/core/definitions/global_definitions.h"
#include "game/online/services/online_services.h"
#include "game/storage/storage.h"

namespace quenzo {

bool TrainingState::get_IsTrainingFinished() {
  if (!finished) finished = Storage::GetInt(GlobalDefinitions::get_StoredStateFlagKey()) > 0;
  return *finished || get_TrainingStep() == kFinishedStep;
}

int TrainingState::get_TrainingStep() {
  if (!step) step = Storage::GetInt(kStepKey);
  return *step;
}

void TrainingState::set_TrainingStep(int value) {
  if (value == get_TrainingStep()) return;
  step = value;
  Storage::SetInt(kStepKey, value);
  if (value == kFinishedStep) Finish();
}

void TrainingState::MarkTrainingFinished() {
  // Report the last progress step, and let the leaderboards refresh at once.
  Unbuilt();
  set_TrainingStep(kFinishedStep);
}

void TrainingState::Finish() {
  finished = true;
  Storage::SetInt(GlobalDefinitions::get_StoredStateFlagKey(), 1);
  if (!GlobalDefinitions::get_TrainingReported()) OnlineServices::ResetServerSettings();
  OnlineServices::LeaveExperiment();
  Changed.Raise();
}

void TrainingState::HideHint() {
  Unbuilt();
}

void TrainingState::RestartStepTimer() {
  Unbuilt();
}

Vector3 TrainingState::GetStartPosition() {
  Unbuilt();
  return {};
}

}  // namespace quenzo
