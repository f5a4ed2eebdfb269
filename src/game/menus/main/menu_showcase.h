#pragma once

#include "engine/scene/scene.h"

namespace quenzo {

class MainMenuController;

// The showcase beside the stage: while the menu stands idle, one of the first runs' models, or the premium window
// once after the player's last period has ended.
class MenuShowcase : public ScriptBehaviour {
 public:
  static void Describe(Schema<MenuShowcase>& schema);

  static bool HasShowcaseModel();
  void Begin() { StartCoroutine(IdleShowcaseLoop()); }
  Routine IdleShowcaseLoop();
  bool AttachShowcaseModel(bool automatic = false);
  void AttachItemPreview(bool variant);

 private:
  Ref<MainMenuController> menu;
  Ref<Transform> showcaseAnchor;
};

}  // namespace quenzo
