#pragma once

#include <functional>

#include "engine/scene/scene.h"

namespace quenzo {

class UIHitArea;

// Keeps a widget over an object of the world. Its parent must stand at the screen's bottom-left corner.
class ScreenFollower : public ScriptBehaviour {
 public:
  static void Describe(Schema<ScreenFollower>& schema);

  // For a target that comes and goes; replaces `target`.
  void SetTargetProvider(std::function<Ref<Transform>()> value);
  // The area in which the widget takes taps, if any.
  Ref<UIHitArea> GetCachedCollider();

  Ref<GameObject> target;

 private:
  void LateUpdate() override;
  Ref<Transform> Followed() const;

  std::function<Ref<Transform>()> provider;
  Ref<UIHitArea> hitArea;
};

}  // namespace quenzo
