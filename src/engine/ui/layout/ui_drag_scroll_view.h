// Says which scroll view a drag on this object moves. Rows need none: by default it is the one around them. Use it
// on an object outside the scroll view, or disable it to keep a row from scrolling.
#pragma once

#include "engine/scene/scene.h"

namespace quenzo {

class UIScrollView;

class UIDragScrollView : public ScriptBehaviour {
 public:
  static void Describe(Schema<UIDragScrollView>& schema);

  // The enabled scroll view that a drag or the wheel moves over this object, if any.
  static Ref<UIScrollView> TargetOf(Ref<GameObject> object);

  Ref<UIScrollView> scrollView;

 private:
  void Awake() override;
};

}  // namespace quenzo
