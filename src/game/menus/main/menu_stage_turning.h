#pragma once

#include "engine/scene/scene.h"

namespace quenzo {

class MainMenuController;

// The figure's stage behind the menu, turned by a drag across it and turned back to its rest after a while without
// one.
class MenuStageTurning : public ScriptBehaviour {
 public:
  static void Describe(Schema<MenuStageTurning>& schema);

  static constexpr float kIdleTurnBackSeconds = 5;

  void ResetIdleTimer();

 private:
  void Update() override;
  void TurnByDrag();
  void TurnBackAfterIdle();
  bool IsDragAllowed() const;

  Ref<MainMenuController> menu;
  Ref<Transform> dragTarget;
  float lastDragCallTime = 0;
  float lastInteractionTime = 0;
};

}  // namespace quenzo
