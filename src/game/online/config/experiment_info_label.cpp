/*
 * Lists the player's current experiments on a label, from three sources: the server's balance
 * settings, the segment experiment and the experiments of ExperimentsHost. Groups outside an arm
 * are left out.
 */
#include "game/online/config/experiment_info_label.h"

#include "engine/ui/ui_label.h"
#include "game/core/definitions/online_tuning.h"
#include "game/core/definitions/player_options.h"
#include "game/online/config/experiments_host.h"
#include "game/online/services/online_experiment.h"
#include "game/online/services/online_services.h"

namespace quenzo {
namespace {

// The settings, the online services and the experiments number their groups alike.
bool IsAnArm(int group) {
  return group != ExperimentCohort::kUnassigned && group != ExperimentCohort::kOver;
}

}  // namespace

QUENZO_REGISTER(ExperimentInfoLabel);

// The text is built once, so a group drawn later does not appear, nor does an experiment that
// ExperimentsHost has not yet added. In a single arm the label reads like "Experiments: quests2;
// ".
void ExperimentInfoLabel::Start() {
  std::string text = "Experiments: ";
  const auto add = [&text](const std::string& group) { text += group + "; "; };
  if (IsAnArm(OnlineTuning::ServerBalanceVariant)) add(OnlineTuning::SettingsSegment);
  if (IsAnArm(PlayerOptions::get_ExperimentGroup())) add(OnlineExperiment::get_CohortName());
  for (const auto& experiment : ExperimentsHost::Experiments) {
    if (experiment->IsInAnArm()) add(experiment->get_GroupText());
  }
  GetComponent<UILabel>()->set_text(text);
}

}  // namespace quenzo
