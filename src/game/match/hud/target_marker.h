#pragma once

#include "engine/base/enum_names.h"
#include "engine/scene/scene.h"

namespace quenzo {

class UIWidget;

// What a direction pointer's target is, which says when it is pointed at, with the settings of its kind. A nearby
// target registers itself as soon as the pointers exist; one shown while live, only while a flag on its root says that
// it is in play; a guided one when whoever guides the player to it (the training's guide) registers it.
QUENZO_ENUM(PointerKind, Nearby = 0, WhileLive = 1, Guided = 2);

// One pooled on-screen marker that points at a target; its manager places it.
class TargetMarker : public ScriptBehaviour {
 public:
  static void Describe(Schema<TargetMarker>& schema);

  Ref<UIWidget> get_Widget();
  bool get_HasTarget() const { return static_cast<bool>(target); }

  void Show(Ref<Component> newTarget);
  // A marker that keeps its target just disappears; one without swells and fades.
  void Hide();
  void Release();

  PointerKind kind = PointerKind::Nearby;
  bool outOfRange = false;
  Ref<Component> target;

 private:
  Routine FadeOut();

  float fadeSeconds = 0.3f;
  Ref<UIWidget> widget;
};

}  // namespace quenzo
