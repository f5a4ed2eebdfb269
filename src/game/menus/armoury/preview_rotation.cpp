/*
 * Spins a preview model and eases it back to rest. As a component it keeps its own yaw, which
 * OnDrag and Update change and Apply writes to the model; RotateByDrag is independent of that
 * state and works on times its caller keeps.
 */
#include "game/menus/armoury/preview_rotation.h"

#include "engine/base/mathf.h"
#include "engine/device/application.h"
#include "engine/input/input.h"
#include "engine/scene/game_time.h"

namespace quenzo {

QUENZO_REGISTER(PreviewRotation);

void PreviewRotation::Describe(Schema<PreviewRotation>& schema) {
  schema.Required("model", &PreviewRotation::model).Field("speed", &PreviewRotation::speed);
}

float PreviewRotation::GetPlatformFactor() {
  // Negative, so a drag to the right turns the model by a negative angle.
  return Application::platform() == RuntimePlatform::Android ? -240.f : -60.f;
}

void PreviewRotation::RotateByDrag(const Ref<Transform>& model, float& lastInputTime, float& lastCallTime,
                                   const std::function<bool()>& allowed, float speed, Rect area) {
  constexpr float kTouchShare = 0.5f;
  constexpr float kMouseShare = 3;
  const float now = Time::realtimeSinceStartup();
  const float elapsed = now - lastCallTime;
  if (!allowed || allowed()) {
    if (Input::touchCount() > 0) {
      const Touch touch = Input::GetTouch(0);
      if (touch.phase == TouchPhase::Moved && area.Contains(touch.position)) {
        lastInputTime = now;
        // With 10 pixels, a speed of -60 and 0.02 seconds this gives 10 * -60 * 0.5 * 0.02 = -6
        // degrees.
        model->Rotate(Vector3::up, touch.deltaPosition.x * speed * kTouchShare * elapsed);
      }
    }
    if (Application::isEditor()) {
      const float angle = Input::GetAxis(Input::kMouseXAxis) * kMouseShare * speed * elapsed;
      model->Rotate(Vector3::up, angle);
      if (angle != 0) lastInputTime = now;
    }
  }
  // Updated even when turning is forbidden, or the first permitted drag would be scaled by the
  // whole wait.
  lastCallTime = now;
}

void PreviewRotation::TurnTo(float target) {
  restingYaw = target;
  turnFrom = yaw;
  turnTo = target;
  turnElapsed = 0;
}

void PreviewRotation::OnDrag(Vector2 delta) {
  // Marks a running turn as finished, so that Update does not overwrite the dragged yaw.
  turnElapsed = kTurnSeconds;
  yaw -= delta.x * speed * kDegreesPerUnit;
  lastDragTime = Time::realtimeSinceStartup();
  Apply();
}

void PreviewRotation::Update() {
  if (turnElapsed < kTurnSeconds) {
    turnElapsed = std::min(kTurnSeconds, turnElapsed + Time::unscaledDeltaTime());
    const float t = turnElapsed / kTurnSeconds;
    // Eases out, as a turn by hand would.
    yaw = Mathf::LerpAngle(turnFrom, turnTo, 1 - (1 - t) * (1 - t));
    Apply();
    return;
  }
  if (lastDragTime >= 0 && Time::realtimeSinceStartup() - lastDragTime > PreviewRotation::kIdleSeconds) {
    // Cleared so that one drag causes one return.
    lastDragTime = -1;
    TurnTo(restingYaw);
  }
}

void PreviewRotation::Apply() {
  if (model) model->set_localEulerAngles({0, yaw, 0});
}

}  // namespace quenzo
