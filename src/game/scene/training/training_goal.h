#pragma once

#include <string>

#include "engine/scene/scene.h"
#include "game/core/flow/back_button_stack.h"

namespace quenzo {

// The end of the training level. The first arrival brings the completion screen and the starting rewards; a later one
// just fades to the menu.
class TrainingGoal : public ScriptBehaviour {
 public:
  static std::string TutorialSceneName();
  // Moves the tutorial on and hands out what a new player starts with.
  static void CompleteTraining();
  // The training's reward: its coins, gems and experience, with the sound of a purchase. Completing the training pays
  // it once, on the platforms that pay it.
  static void PayReward();
  static void FadeToNextScene();

  void FindActors();

 private:
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

  void OnGoalReached();
  void OnBackPressed() {}  // There is no way back from the goal.
  void ShowCompletionPanel();
  void Share();
  void Continue();
  void LoadLoadingScene();

  Ref<GameObject> playerObject;
  bool reached = false;
  BackButtonHandle backButton;
};

}  // namespace quenzo
