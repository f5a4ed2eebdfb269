#pragma once

#include "engine/scene/scene.h"

namespace quenzo {

class UILabel;

// A panel at the bottom of the lobby that slides away and back, with an arrow that points the way it will go.
class SlidingPanel : public ScriptBehaviour {
 public:
  static void Describe(Schema<SlidingPanel>& schema);

  void Toggle();
  // At once, without the slide.
  void SetOpen(bool open);
  // With the slide, when `slide`; nothing when it is so already.
  void SetOpen(bool open, bool slide);
  bool get_IsCollapsed() const { return closed; }
  float get_SlideTime() const { return slideTime; }

 private:
  void Update() override;

  void UpdateArrow();
  Vector3 PositionWhen(bool isClosed) const;

  float slideDistance = 0;
  float slideTime = 0;  // Seconds.
  Ref<Transform> panel;
  Ref<Transform> arrow;
  Ref<UILabel> arrowLabel;

  bool closed = false;
  float timer = 0;  // What is left of the slide.
};

}  // namespace quenzo
