#pragma once

#include <memory>
#include <vector>

#include "engine/scene/scene.h"
#include "game/online/config/experiment_cohort.h"

namespace quenzo {

// Registers the experiments, applies what is stored of them, and asks the server how they stand.
class ExperimentsHost : public ScriptBehaviour {
 public:
  static inline std::vector<std::shared_ptr<ExperimentCohort>> Experiments;

  void StartDownloads();

 private:
  void Start() override;
  Routine DownloadInTurn();
};

}  // namespace quenzo
