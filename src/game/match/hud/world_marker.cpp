/*
 * Each frame projects the target into the camera's viewport and moves the marker to that point, or
 * parks it far off the screen. A point behind the camera or an open armoury hides it first; then
 * base markers and flag markers apply a test of their own. Those later tests can only hide, so a
 * marker is seen just when it passes them all.
 */
#include "game/match/hud/world_marker.h"

#include "engine/render/camera.h"
#include "engine/render/gui_texture.h"
#include "game/match/flags/capture_flag.h"
#include "game/menus/armoury/armoury_visibility.h"

namespace quenzo {

QUENZO_REGISTER(WorldMarker);

namespace {

const Vector3 kOffScreen(-1000, -1000, -1000);
constexpr int kLogEvery = 60;  // Frames between complaints about a missing target or camera.

bool Shown(const Ref<GameObject>& object) {
  return object && object->activeInHierarchy();
}

}  // namespace

void WorldMarker::Describe(Schema<WorldMarker>& schema) {
  schema.Field("baseMarker", &WorldMarker::baseMarker);
}

void WorldMarker::SetTexture(Ref<Texture> texture) {
  if (const Ref<GUITexture> picture = GetComponent<GUITexture>()) picture->texture = std::move(texture);
}

void WorldMarker::Hide() {
  transform()->set_position(kOffScreen);
}

void WorldMarker::Update() {
  viewCamera = Camera::main();
  if (viewCamera) cameraTransform = viewCamera->transform();
  if (!target || !viewCamera) {
    if (Time::frameCount() % kLogEvery == 0) Log::Info("{} has no target or camera", gameObject()->name());
    return Hide();
  }
  viewportPoint = viewCamera->WorldToViewportPoint(target->position());
  // The armoury over a match hides the markers too.
  if (viewportPoint.z >= 0 && !ArmouryVisibility::IsLobbyShown()) {
    transform()->set_position(viewportPoint);
  } else {
    Hide();
  }
  if (baseMarker) {
    if (flag && flag->atBase && Shown(flag->bothTeamsIndicator)) Hide();
    return;
  }
  // A flag marker finds its flag through the target's parent, and shows only while that flag's
  // indicator is active.
  const Ref<Transform> parent = target->parent();
  const Ref<CaptureFlag> carried = parent ? parent->GetComponent<CaptureFlag>() : nullptr;
  if (!carried || !Shown(carried->bothTeamsIndicator)) Hide();
}

}  // namespace quenzo
