#pragma once

#include "engine/scene/scene.h"

namespace quenzo {

class UILabel;
class UISprite;

// A small panel with the player's level and the way to the next.
class LevelInfoPanel : public ScriptBehaviour {
 public:
  static void Describe(Schema<LevelInfoPanel>& schema);

  // Shows the panel that started last.
  static void Show();
  void SetShown(bool shown);
  void Refresh();

 private:
  void Start() override;

  static inline Ref<LevelInfoPanel> registered;
  Ref<UILabel> levelLabel;
  Ref<UILabel> experienceLabel;
  Ref<UISprite> fillBar;
  Ref<GameObject> body;
};

}  // namespace quenzo
