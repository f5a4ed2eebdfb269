/*
 * Keeps the player's progress through the tutorial. The step and the finished mark are read from
 * storage once and then answered from static caches. A change of step goes through
 * set_TrainingStep, which runs Finish on reaching the last one; MarkTrainingFinished takes that
 * same path. Hints and timers are passed on to the tutorial controller.
 */
#include "game/startup/training_state.h"

#include "engine/base/date_time.h"
#include "engine/device/player_prefs.h"
#include "game/core/definitions/player_options.h"
#include "game/core/definitions/progress_keys.h"
#include "game/online/config/experiment_cohort.h"
#include "game/online/leaderboards/leaderboards_controller.h"
#include "game/online/services/online_experiment.h"
#include "game/online/services/online_services.h"
#include "game/online/services/segment_assignment.h"
#include "game/progression/rating/match_rating.h"
#include "game/progression/rating/performance_balancer.h"
#include "game/services/analytics/analytics_events.h"
#include "game/startup/tutorial_controller.h"
#include "game/storage/storage.h"

namespace quenzo {
namespace {

constexpr int kFinishedProgressStep = 100;
constexpr int kLeaderboardLagHours = 2;
constexpr Vector3 kDefaultStartPosition = {0, 1, -21};

}  // namespace

bool TrainingState::get_IsTrainingFinished() {
  if (!finished) finished = Storage::GetInt(ProgressKeys::get_TutorialFinishedKey()) > 0;
  // Either source is enough: with the mark stored as 1 the training is finished even if the step
  // still reads 0.
  return *finished || get_TrainingStep() == TrainingStep::Finished;
}

bool TrainingState::get_IsTrainingRunning() {
  return levelOpen && !get_IsTrainingFinished() && get_TrainingStep() == TrainingStep::TrainingLevel;
}

TrainingStep TrainingState::get_TrainingStep() {
  if (!step) step = static_cast<TrainingStep>(Storage::GetInt(kStepKey));
  return *step;
}

void TrainingState::set_TrainingStep(TrainingStep value) {
  // Setting the present step again does nothing, so Finish and its Changed event are not repeated.
  if (value == get_TrainingStep()) return;
  step = value;
  Storage::SetInt(kStepKey, static_cast<int>(value));
  if (value == TrainingStep::Finished) Finish();
}

void TrainingState::MarkTrainingFinished() {
  // Report the last progress step, and let the leaderboards refresh at once.
  AnalyticsEvents::LogProgressStep(kFinishedProgressStep);
  // Dates the last request two hours back, so that it looks old: at 12:00 UTC, 10:00 is stored.
  const DateTime due = DateTime::UtcNow().AddHours(-kLeaderboardLagHours);
  PlayerPrefs::SetString(LeaderboardsController::get_RequestTimeKey(), due.ToString("s"));
  set_TrainingStep(TrainingStep::Finished);
}

void TrainingState::Finish() {
  finished = true;
  Storage::SetInt(ProgressKeys::get_TutorialFinishedKey(), 1);
  if (!PlayerOptions::get_CustomSettingsApplied()) SegmentAssignment::ResetServerSettings();
  OnlineExperiment::LeaveExperiment();
  // A newcomer's boost ends with the training.
  if (ExperimentCohort::UseBalancer) {
    PerformanceBalancer::get_Instance()->OnTrainingFinished();
  } else {
    MatchRating::get_Instance().OnTrainingFinished();
  }
  // Raised last, so that listeners already find the training finished, both in the cache and in
  // storage.
  Changed.Raise();
}

void TrainingState::HideHint() {
  if (TutorialController::Instance) TutorialController::Instance->HideHint();
}

void TrainingState::RestartStepTimer() {
  completedStage = TrainingStage::None;
  if (const Ref<GameObject> tutorial = GameObject::FindWithTag(TutorialController::kTag)) {
    if (const Ref<TutorialController> controller = tutorial->GetComponent<TutorialController>())
      controller->RestartStepTimer();
  }
}

void TrainingState::EndLessons() {
  // The stored step is left alone, so a player who leaves half-way is still untrained at the next
  // start.
  levelOpen = false;
  // LessonsOver is 6, above Shoot at 4, so IsPastShootStage holds outside the training level.
  taughtStage = TrainingStage::LessonsOver;
  completedStage = TrainingStage::None;
  pauseMenuOpen = false;
}

Vector3 TrainingState::GetStartPosition() {
  if (TutorialController::Instance) return TutorialController::Instance->get_StartPosition();
  return kDefaultStartPosition;
}

}  // namespace quenzo
