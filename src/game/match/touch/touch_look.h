#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/input/touch.h"
#include "engine/scene/scene.h"
#include "game/match/touch/look_filter.h"

namespace quenzo {

// The look finger of the touch controls: the one that touched the look area away from the buttons, whose movement
// turns the view, and the captured mouse's movement through the same filter. A plain value in `TouchControls`
// (`controls->look`).
class TouchLook {
 public:
  static constexpr float kCarriedLookSquared = 15;  // A still frame after a smaller movement turns nothing.

  // Low-end devices may follow the look finger with the easing filter, which then turns the view every frame.
  void EaseOnLowEnd();
  // Look movement in pixels, taken by the movement once a frame.
  Vector2 ConsumeLookDelta();
  void ApplyLook(const Ref<Transform>& yaw, const Ref<Transform>& pitch, bool invertPitch, Vector2 delta,
                 float sensitivity);
  bool get_EasesLook() const { return static_cast<bool>(easedLook); }
  // Movement of the captured mouse, in pixels.
  void AddLookDelta(Vector2 pixels) { lookInput.Process(pixels.x, pixels.y); }
  // Forgets any look movement under way.
  void InvokeAction();
  // Lets go of the look finger, as when the controls are reset.
  void Forget();
  // Where a look may begin: the two thirds of a screen `width` wide on the buttons' side, away from the stick.
  void SetArea(float width, float height);
  // Once a frame with the screen's touches: a touch that begins in the area where `mayBegin` lets it becomes the look
  // finger, which turns the view unless `held`.
  void Follow(const std::vector<Touch>& touches, const std::function<bool(const Touch&)>& mayBegin, bool held);

 private:
  void TrackLook(const Touch& touch);
  Vector2 CarryOverStill(Vector2 delta);
  void EndLook(Vector2 lastPosition);
  static const Touch* FindTouch(int fingerId);

  DirectLookFilter lookInput;  // Also the captured mouse's, whichever filter follows the fingers.
  std::unique_ptr<TrackedLookFilter> easedLook;
  Rect lookArea;
  int lookTouchId = -1;
  bool lookStarted = false;
  Vector2 lastLookPosition;
  Vector2 lastLookDelta;  // The look finger's movement in the frame before.
  Vector2 lookCarry;      // Turned ahead on a still frame, given back on the next.
};

}  // namespace quenzo
