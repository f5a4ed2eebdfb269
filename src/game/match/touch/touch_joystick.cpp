/*
 * Claims one finger on a press, then each frame moves the thumb under it and turns the thumb's
 * offset into `value`. Without a finger, `value` comes from the movement keys, unless the dormant
 * switch leaves the last one standing. The finger is tracked by id, so others neither move nor
 * release the stick.
 */
#include "game/match/touch/touch_joystick.h"

#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/ui/controls/ui_camera.h"
#include "engine/ui/ui_widget.h"
#include "game/core/definitions/dormant_switches.h"
#include "game/match/touch/desktop_match_input.h"
#include "game/match/touch/touch_controls.h"
#include "game/startup/training_state.h"

namespace quenzo {

QUENZO_REGISTER(TouchJoystick);

void TouchJoystick::Describe(Schema<TouchJoystick>& schema) {
  schema.Required("thumb", &TouchJoystick::thumb).Field("radius", &TouchJoystick::radius);
}

void TouchJoystick::Awake() {
  widget = GetComponent<UIWidget>();
}

void TouchJoystick::Start() {
  UpdateVisibility();
  Recentre();
}

// Switching off drops a held finger too, so `value` does not stay pushed.
void TouchJoystick::SetEnabled(bool on) {
  set_enabled(on);
  if (!on) Recentre();
}

void TouchJoystick::Recentre() {
  value = Vector2::zero;
  thumb->set_localPosition(Vector3::zero);
  pressed = false;
  touchId = kNoTouch;
  touchPosition = Vector2::zero;
}

void TouchJoystick::OnPress(bool down) {
  const UITouch* touch = UICamera::currentTouch();
  const bool ignored = TouchControls::Instance && TouchControls::Instance->ignorePresses;
  if (down) {
    if (touchId != kNoTouch || !touch || ignored) return;
    pressed = true;
    touchId = touch->id;
    touchPosition = touch->pos;
    return;
  }
  // Only the claimed finger lets go; a release without a current touch also counts. The thumb and
  // `value` wait for the next Update.
  if (touchId == kNoTouch || (touch && touch->id != touchId)) return;
  pressed = false;
  touchId = kNoTouch;
}

void TouchJoystick::Update() {
  if (pressed) {
    Drag();
  } else if (!DormantSwitches::joystickKeepsValue) {
    // Recentring zeroes `value`, so the keys must be read after it.
    Recentre();
    value = DesktopMatchInput::MovementKeys();
  }
  UpdateVisibility();
}

// The thumb sits under the finger, as far as the rim.
void TouchJoystick::Drag() {
  if (touchId == kNoTouch) return Recentre();
  if (const UITouch* touch = UICamera::GetTouch(touchId)) touchPosition = touch->pos;
  const Ref<UICamera> events = UICamera::FindCameraForLayer(gameObject()->layer());
  const Ref<Camera> camera = events ? events->cachedCamera() : nullptr;
  // Without a camera, `value` stays as it was.
  if (!camera) return;
  thumb->set_position(camera->ScreenToWorldPoint({touchPosition.x, touchPosition.y, 0}));
  Vector3 local = thumb->localPosition();
  local.z = 0;
  const float reach = get_Radius();
  if (local.magnitude() > reach) local = local.normalized() * reach;
  thumb->set_localPosition(local);
  // With a radius of 80, a thumb at (120, 160) is 200 away, is pulled back to (48, 64) and gives
  // (0.6, 0.8).
  value = reach > 0 ? Vector2(local.x, local.y) / reach : Vector2::zero;
}

void TouchJoystick::UpdateVisibility() {
  if (!widget) return;
  const bool veryEarly = TrainingState::get_IsTrainingRunning() && TrainingState::taughtStage < TrainingStage::Walk;
  // The keys walk while the keyboard and mouse are in use: the stick is of no use then, and only takes the view.
  widget->set_alpha(veryEarly || DesktopMatchInput::TouchControlsStepBack() ? 0 : 1);
}

}  // namespace quenzo
