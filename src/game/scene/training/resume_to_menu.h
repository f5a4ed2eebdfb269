#pragma once

#include "engine/scene/scene.h"

namespace quenzo {

// Sends the game to the main menu when it comes back from the background.
class ResumeToMenu : public ScriptBehaviour {
 public:
  static void Describe(Schema<ResumeToMenu>& schema);

  static void GoToMenu();

 private:
  void OnApplicationPause(bool paused) override;

  bool skip = true;  // Until the first pause.
};

}  // namespace quenzo
