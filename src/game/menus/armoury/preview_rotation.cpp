#include "game/menus/armoury/preview_rotation.h"

#include "engine/base/mathf.h"
#include "engine/scene/game_time.h"
#include "game/menus/armoury/lobby_hub.h"

namespace quenzo {

QUENZO_REGISTER(PreviewRotation);

void PreviewRotation::Describe(Schema<PreviewRotation>& schema) {
  schema.Required("model", &PreviewRotation::model).Field("speed", &PreviewRotation::speed);
}

float PreviewRotation::GetPlatformFactor() {
  return 0.5f;
}

void PreviewRotation::TurnTo(float target) {
  restingYaw = target;
  turnFrom = yaw;
  turnTo = target;
  turnElapsed = 0;
}

void PreviewRotation::OnDrag(Vector2 delta) {
  turnElapsed = kTurnSeconds;
  yaw -= delta.x * speed * GetPlatformFactor();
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
  if (lastDragTime >= 0 && Time::realtimeSinceStartup() - lastDragTime > LobbyHub::previewIdleSeconds) {
    lastDragTime = -1;
    TurnTo(restingYaw);
  }
}

void PreviewRotation::Apply() {
  if (model) model->set_localEulerAngles({0, yaw, 0});
}

}  // namespace quenzo
