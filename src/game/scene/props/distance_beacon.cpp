/*
 * Measure records the horizontal distance to the camera and the scale of the first child, and
 * Update stretches that child relative to both. Update also places the object over the target at a
 * fixed height, turns it to the camera and sets its opacity. Until Measure has found a distance
 * above 0, Update does nothing.
 */
#include "game/scene/props/distance_beacon.h"

#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "game/scene/cameras/scene_camera.h"

namespace quenzo {
namespace {

constexpr float kClimbUnit = 100;
constexpr float kMostWidening = 0.3f;
constexpr float kVanishingDepth = 120;
constexpr float kFadeMargin = 20;

float DistanceFromCamera(Vector3 point) {
  // Height is ignored. Callers check first that there is a current camera.
  return Vector3::ProjectOnPlane(SceneCamera::current->transform()->position() - point, Vector3::up).magnitude();
}

}  // namespace

QUENZO_REGISTER(DistanceBeacon);

void DistanceBeacon::Describe(Schema<DistanceBeacon>& schema) {
  schema.Required("target", &DistanceBeacon::target)
      .Field("hoverHeight", &DistanceBeacon::hoverHeight)
      .Field("stretchExponent", &DistanceBeacon::stretchExponent);
}

void DistanceBeacon::Measure() {
  if (!SceneCamera::current) return;
  startDistance = DistanceFromCamera(transform()->position());
  baseScale = transform()->GetChild(0)->localScale();
}

void DistanceBeacon::Update() {
  if (!SceneCamera::current || startDistance <= 0) return;
  // At twice the starting distance, an exponent of 1 gives 2 and an exponent of 0.5 about 1.41.
  const float stretch = Mathf::Pow(DistanceFromCamera(transform()->position()) / startDistance, stretchExponent);
  // A target at height 20 widens the column by 0.2; from 30 up it stays at 0.3.
  const float widen = Mathf::Clamp(target->position().y / kClimbUnit, 0, kMostWidening);
  const Ref<Transform> view = SceneCamera::current->transform();
  const Vector3 behindCamera = view->position() - view->forward() / 2;
  transform()->set_position({target->position().x, hoverHeight, target->position().z});
  // Both points share a height, so the column stays upright.
  transform()->LookAt(Vector3(behindCamera.x, hoverHeight, behindCamera.z));

  const Ref<Transform> column = transform()->GetChild(0);
  // Scales the recorded size, not the present one, or the factors would pile up each frame.
  column->set_localScale(Vector3::Scale(baseScale, {1 + widen, stretch, 1}));
  column->GetComponent<Renderer>()->material()->color = Color::white.WithAlpha(Opacity(view->position().y));
}

float DistanceBeacon::Opacity(float cameraHeight) {
  const float targetHeight = target->position().y;
  // A target this far below fades the beacon out over a second; coming back refills fadeLevel.
  if (targetHeight + kVanishingDepth <= hoverHeight) {
    fadeLevel -= Time::deltaTime();
    return Mathf::Clamp01(fadeLevel);
  }
  fadeLevel = 1;
  // A higher camera makes it fainter: with hover height 20, target 0 and camera 10, it is 1 - 30 /
  // 40 = 0.25.
  return 1 - Mathf::Clamp01((hoverHeight + cameraHeight + targetHeight / kClimbUnit) / (hoverHeight + kFadeMargin));
}

}  // namespace quenzo
