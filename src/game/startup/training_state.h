#pragma once

namespace quenzo {

// How far the player has come in the tutorial.
class TrainingState {
 public:
  static bool get_IsTrainingFinished();
  static int get_TrainingStep();
};

}  // namespace quenzo
