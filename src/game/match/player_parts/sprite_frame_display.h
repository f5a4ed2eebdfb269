#pragma once

#include "engine/scene/scene.h"

namespace quenzo {

class Animator;
class Renderer;
class UIAtlas;

// Shows one of the interface's sprites on a quad in the world, such as the badge of a kill streak.
class SpriteFrameDisplay : public ScriptBehaviour {
 public:
  static void Describe(Schema<SpriteFrameDisplay>& schema);
  void ShowFrame(const std::string& spriteName);
  // Paints the atlas's texture now, where its first ShowFrame would.
  void PaintAhead() const;

 private:
  Ref<Renderer> quad;
  Ref<UIAtlas> atlas;
  Ref<Animator> animator;
};

}  // namespace quenzo
