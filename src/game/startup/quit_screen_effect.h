#pragma once

#include "engine/scene/scene.h"

namespace quenzo {

class UIWidget;

// The game's exit, shown as an old screen switching off: after a second the picture squeezes into a line, the line
// shrinks into a point while it fades, and then the application quits. Without a picture it quits at once; in the
// editor it stays open.
class QuitScreenEffect : public ScriptBehaviour {
 public:
  static void Describe(Schema<QuitScreenEffect>& schema);

  static constexpr float kEditorFrameRate = 300;
  static constexpr float kDefaultFrameRate = 60;
  static constexpr float kFadedAlpha = 0.2f;

  // The height of the squeezed picture, as a share, some frames after the squeeze began.
  static float SqueezedHeight(int framesPassed, float frameRate);

  Ref<UIWidget> screenGraphic;

 private:
  void Start() override;
  Routine SwitchOff();
};

}  // namespace quenzo
