#pragma once

#include <string>

#include "engine/base/task.h"
#include "engine/scene/scene.h"
#include "game/core/flow/back_button_stack.h"

namespace quenzo {

class UIProgressBar;

// The first scene: mends what a first or an interrupted run leaves open, then hands over to the start-up scene.
class Launcher : public ScriptBehaviour {
 public:
  static void Describe(Schema<Launcher>& schema);

  // The share of the loading bar that the launcher fills.
  static constexpr float kProgressAtEnd = 0.2f;

  // Completed when the start-up scene has been asked for.
  TaskCompletionSource<bool> startupTask;

 private:
  void Start() override;
  void OnDestroy() override;
  Routine Launch();
  Routine ProgressSteps();
  void CorrectTrainingStep();

  Ref<UIProgressBar> bar;
  BackButtonHandle backHandle;
};

}  // namespace quenzo
