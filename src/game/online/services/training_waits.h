// The points of the tutorial before which the online services hold some of their requests back.
#pragma once

#include "engine/scene/routine.h"
#include "game/startup/training_state.h"

namespace quenzo {

inline bool HasReachedTrainingStep(TrainingStep step) {
  return TrainingState::get_IsTrainingFinished() || TrainingState::get_TrainingStep() >= step;
}

inline Wait WaitForTrainingStep(TrainingStep step) {
  return WaitUntil([step] { return HasReachedTrainingStep(step); });
}

}  // namespace quenzo
