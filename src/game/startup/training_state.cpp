#include "game/startup/training_state.h"

#include "engine/base/unbuilt.h"

namespace quenzo {

bool TrainingState::get_IsTrainingFinished() {
  Unbuilt();
  return {};
}

int TrainingState::get_TrainingStep() {
  Unbuilt();
  return {};
}

}  // namespace quenzo
