#pragma once

#include "engine/scene/scene.h"

namespace quenzo {

// Writes, for testers, the experiments that this player is in on the label of its object.
class ExperimentInfoLabel : public ScriptBehaviour {
 private:
  void Start() override;
};

}  // namespace quenzo
