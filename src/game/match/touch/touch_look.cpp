#include "game/match/touch/touch_look.h"

#include "engine/input/input.h"
#include "game/core/definitions/control_options.h"
#include "game/core/definitions/dormant_switches.h"
#include "game/core/platform/device_class.h"
#include "game/match/touch/touch_control_root.h"
#include "game/match/touch/touch_joystick.h"

namespace quenzo {

void TouchLook::EaseOnLowEnd() {
  if (DeviceClass::IsLowEndDevice && DormantSwitches::smoothsLookOnLowEnd)
    easedLook = std::make_unique<TrackedLookFilter>();
}

void TouchLook::InvokeAction() {
  lookInput.Reset();
  if (easedLook) easedLook->Reset();
}

void TouchLook::Forget() {
  lookTouchId = -1;
  if (easedLook) easedLook->Reset();
}

Vector2 TouchLook::ConsumeLookDelta() {
  Vector2 delta = lookInput.Consume();
  if (easedLook) {
    delta += easedLook->get_Delta();
    easedLook->ResetDelta();
  }
  return delta;
}

void TouchLook::ApplyLook(const Ref<Transform>& yaw, const Ref<Transform>& pitch, bool invertPitch, Vector2 delta,
                          float sensitivity) {
  // The easing filter settles the view once its finger rests or lifts, so it is applied every frame.
  if (easedLook) easedLook->Apply(yaw, pitch, invertPitch, delta.x, delta.y, sensitivity);
  if (!easedLook || !easedLook->get_Tracking()) lookInput.Apply(yaw, pitch, invertPitch, delta.x, delta.y, sensitivity);
}

// The stick goes to the other side with the layout.
void TouchLook::SetArea(float width, float height) {
  const float left = ControlOptions::controlsOnRight ? width / 3 : 0;
  lookArea = Rect(left, 0, width * 2 / 3, height);
}

void TouchLook::Follow(const std::vector<Touch>& touches, const std::function<bool(const Touch&)>& mayBegin,
                       bool held) {
  if (easedLook) easedLook->Update();
  if (touches.empty()) {
    EndLook({});
    return;
  }
  if (lookTouchId == -1) {
    for (const Touch& touch : touches) {
      const bool free = mayBegin(touch);
      if (touch.phase == TouchPhase::Began && lookArea.Contains(touch.position) && free) lookTouchId = touch.fingerId;
    }
    if (lookTouchId != -1 && easedLook) easedLook->SetTracking(true, lookTouchId, FindTouch(lookTouchId)->position);
  }
  if (held) return;
  for (const Touch& touch : touches) {
    if (touch.fingerId == lookTouchId) TrackLook(touch);
  }
}

void TouchLook::EndLook(Vector2 lastPosition) {
  lookTouchId = -1;
  lookStarted = false;
  lastLookPosition = Vector2::zero;
  lastLookDelta = Vector2::zero;
  lookCarry = Vector2::zero;  // What a lifted finger carried belongs to no later one.
  if (easedLook) easedLook->SetTracking(false, TrackedLookFilter::kNoFinger, lastPosition);
}

const Touch* TouchLook::FindTouch(int fingerId) {
  for (const Touch& touch : Input::touches()) {
    if (touch.fingerId == fingerId) return &touch;
  }
  return nullptr;
}

// A frame in which the look finger reports no movement, while the stick is pushed against the way it was swiping, turns
// the view on by half the last movement; the next frame gives that half back. A swipe does not stall on a missed frame.
Vector2 TouchLook::CarryOverStill(Vector2 delta) {
  const Ref<TouchJoystick>& stick = TouchControlRoot::padControl;
  const bool against =
      stick && stick->value != Vector2::zero && Mathf::Sign(stick->value.x) != Mathf::Sign(lastLookDelta.x);
  if (delta == Vector2::zero && lastLookDelta != Vector2::zero && against &&
      lastLookDelta.sqrMagnitude() > kCarriedLookSquared) {
    delta = lastLookDelta / 2;
    lookCarry += delta;
    return delta;
  }
  return delta - std::exchange(lookCarry, Vector2::zero);
}

// The first movement of a look finger is swallowed, so that landing does not turn the view.
void TouchLook::TrackLook(const Touch& touch) {
  if (touch.IsOver()) return EndLook(touch.position);
  // The easing filter follows its finger by itself.
  if (easedLook) return;
  if (lastLookPosition == Vector2::zero) lastLookPosition = touch.position;
  const Vector2 delta = CarryOverStill(touch.position - lastLookPosition);
  lastLookPosition = touch.position;
  lastLookDelta = delta;
  if (!lookStarted) {
    lookStarted = delta.sqrMagnitude() > 0;
    if (lookStarted) lookInput.set_ClampNext(true);
    return;
  }
  lookInput.Process(delta.x, delta.y);
}

}  // namespace quenzo
