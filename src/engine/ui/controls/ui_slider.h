// A bar that the player sets by pressing or dragging anywhere on it or its thumb.
#pragma once

#include "engine/base/event.h"
#include "engine/ui/controls/ui_progress_bar.h"

namespace quenzo {

class UISlider : public UIProgressBar {
 public:
  static void Describe(Schema<UISlider>& schema);

  Event<> onDragFinished;

 protected:
  void Awake() override;
  void OnPress(bool isDown) override;
  void Update() override;
  void OnDisable() override;

  // A finger has landed, or moved, at this fraction of the track.
  virtual void Grab(float at) { MoveTo(at); }
  virtual void MoveTo(float at) { set_value(at); }

 private:
  std::optional<float> FingerFraction() const;

  std::optional<int> heldBy;  // The id of the touch.
};

}  // namespace quenzo
