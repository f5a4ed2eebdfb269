/*
 * Creates the experiments at start, settles who may take part, applies the stored documents and
 * then fetches new ones one after another.
 */
#include "game/online/config/experiments_host.h"

#include "game/startup/training_state.h"
#include "game/storage/records/saved_lists.h"

namespace quenzo {
namespace {

// Whether players do better with the daily quests or without.
class SavedListsExperiment : public ExperimentCohort {
 public:
  std::string get_Name() const override { return "Quests"; }

 private:
  void ApplyGroup(int group, const JsonValue& /*parameters*/) override {
    // The variant arm plays without the lists, the control arm with them; if no SavedLists exists,
    // nothing is switched.
    if (const Ref<SavedLists> lists = SavedLists::get_Instance()) lists->set_Enabled(group != kVariantArm);
  }
};

}  // namespace

QUENZO_REGISTER(ExperimentsHost);

void ExperimentsHost::Start() {
  Experiments.push_back(std::make_shared<SavedListsExperiment>());
  for (const auto& experiment : Experiments) {
    // Only new players join.
    if (TrainingState::get_IsTrainingFinished() && experiment->get_Group() == ExperimentCohort::kUnassigned) {
      // Must come before EnsureAssigned, which could otherwise draw a player who has finished the
      // training into an arm.
      experiment->set_Group(ExperimentCohort::kOver);
    }
    experiment->EnsureAssigned();
  }
  StartDownloads();
}

void ExperimentsHost::StartDownloads() {
  StartCoroutine(DownloadInTurn());
}

Routine ExperimentsHost::DownloadInTurn() {
  // The copied pointers keep each experiment alive for its download. Since a download retries
  // until the server answers, an early one holds up those after it.
  const auto experiments = Experiments;
  for (const auto& experiment : experiments)
    co_await ExperimentCohort::StartDownload(*experiment);
}

}  // namespace quenzo
