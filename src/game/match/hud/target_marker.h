#pragma once

#include "engine/scene/scene.h"

namespace quenzo {

class UIWidget;

// One pooled on-screen marker that points at a target; its manager places it.
class TargetMarker : public MonoBehaviour {
 public:
  static void Describe(Schema<TargetMarker>& schema);

  Ref<UIWidget> get_Widget();
  bool get_HasTarget() const { return static_cast<bool>(target); }

  void Show(Ref<Component> newTarget);
  // A marker that keeps its target just disappears; one without swells and fades.
  void Hide();
  void Release();

  int kind = 0;
  bool outOfRange = false;
  Ref<Component> target;

 private:
  Routine FadeOut();

  float fadeSeconds = 0.3f;
  Ref<UIWidget> widget;
};

}  // namespace quenzo
