#pragma once

#include <string>
#include <vector>

#include "engine/scene/scene.h"

namespace quenzo {

class UISprite;

// Flips its sprite through a list of frames by the real-time clock, so that it runs while the game is paused and every
// copy shows the same frame at the same moment.
class RealtimeSpriteAnimation : public ScriptBehaviour {
 public:
  static void Describe(Schema<RealtimeSpriteAnimation>& schema);

  // The frame at `seconds` of real time; -1 when the animation does not run.
  static int FrameAt(double seconds, int framesPerSecond, int frameCount);
  bool get_Snap() const { return snap; }
  void set_Snap(bool value) { snap = value; }

  int framesPerSecond = 30;
  std::vector<std::string> frames;
  bool active = true;

 private:
  void Update() override;

  bool snap = true;  // Resize the widget to each frame's own size.
  int index = 0;
  Ref<UISprite> sprite;
};

// Shows the sprite of the current language, when it has one.
class LanguageSprite : public ScriptBehaviour {
 public:
  static void Describe(Schema<LanguageSprite>& schema);
  // Empty for a language without its own sprite.
  static std::string SpriteOf(const std::string& language);

 private:
  void Update() override;

  std::string appliedLanguage;
};

}  // namespace quenzo
