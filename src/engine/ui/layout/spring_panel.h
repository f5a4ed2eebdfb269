// The spring of a scroll view's panel: it glides the panel as its object's spring does, and moves the view's content
// (or the panel's clip offset) with it, so that what shows through the panel slides while the panel stays.
#pragma once

#include "engine/ui/tweens/spring_position.h"

namespace quenzo {

class SpringPanel : public SpringPosition {
 public:
  // Starts or redirects the object's spring, and clears `onFinished`. A huge strength arrives in one frame.
  static Ref<SpringPanel> Begin(Ref<GameObject> panelObject, Vector3 target, float strength) {
    return BeginOn<SpringPanel>(std::move(panelObject), target, strength);
  }

 private:
  void Moving(Vector3 moved) override;
  void Arrived() override;
};

}  // namespace quenzo
