#pragma once

#include <string>

#include "engine/scene/scene.h"
#include "game/online/services/online_service_part.h"

namespace quenzo {

// The two-group experiment that content/server/experiment.yaml switches on and off: the player's group, drawn once,
// and what each group sets.
class OnlineExperiment : public OnlineServicePart {
 public:
  static inline Ref<OnlineExperiment> Instance;
  static constexpr char kExperimentDocumentKey[] = "online.experiment";  // In `Storage`.
  // The player's group is settled; the client configuration and the ads wait for that.
  static inline bool experimentApplied = false;
  // With `stay`, a document that has been switched off does not end the experiment.
  static void ApplyExperiment(bool stay);
  static void LeaveExperiment();
  static std::string get_CohortName();
  static void set_CohortName(const std::string& name);
  // The name behind its group's prefix; empty outside the two groups.
  static std::string get_CohortText();
  // Downloads the document, in place of a download under way.
  void RestartDownload() { Restart(&OnlineExperiment::DownloadExperimentDocument); }

 private:
  void Awake() override { Instance = this; }
  Routine DownloadExperimentDocument();
};

}  // namespace quenzo
