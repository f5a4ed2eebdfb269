/*
 * Borrows an arrow from a pool shared by all pointers, hangs it on an anchor under the camera and
 * turns it to the target each frame. Show takes the arrow and Hide gives it back. Update first
 * places the anchor, then aims and tilts the arrow, and last decides whether it is drawn. Being
 * too close only disables the renderers, so the arrow stays borrowed and can reappear as soon as
 * the target is far enough away.
 */
#include "game/scene/hints/target_pointer.h"

#include <algorithm>
#include <array>

#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/render/texture.h"

namespace quenzo {
namespace {

constexpr char kArrowPrefab[] = "hints/arrow";
constexpr float kTopMargin = 0.4f;
constexpr float kMaxTilt = 45;
constexpr float kNearestTarget = 2;
// A target in sight within this many metres needs no arrow, which would only stand over it: a boss's head, say.
constexpr float kInSightReach = 15;
// How high over its feet a target is looked for on the screen.
constexpr float kTargetHeight = 2;

// Drops the height, so that headings and distances are measured along the ground.
Vector3 Level(Vector3 offset) {
  return {offset.x, 0, offset.z};
}

}  // namespace

QUENZO_REGISTER(TargetPointer);

void TargetPointer::Describe(Schema<TargetPointer>& schema) {
  schema.Required("anchorObject", &TargetPointer::anchorObject)
      .Field("textureDefault", &TargetPointer::textureDefault)
      .Field("textureRed", &TargetPointer::textureRed)
      .Field("tiltAngle", &TargetPointer::tiltAngle)
      .Field("height", &TargetPointer::height);
}

void TargetPointer::Show(const Ref<Transform>& newTarget, Color colour) {
  // The old arrow goes back first, so the pool can hand the same one out again below.
  Hide();
  target = newTarget;
  const Ref<GameObject> arrow = TakeFromPool();
  // Without an arrow `pointer` stays null, and Update and ShownTarget then do nothing with the
  // target.
  if (!arrow) return;
  pointer = arrow->transform();
  renderers = arrow->GetComponentsInChildren<Renderer>();
  pointer->SetParent(anchorObject->transform(), false);

  // A pooled arrow may still wear the texture of its last use, so the choice is made on every
  // Show.
  const Ref<Texture> texture = colour == Color::red ? textureRed : textureDefault;
  if (texture && !renderers.empty()) renderers.front()->material()->mainTexture = texture;
}

void TargetPointer::Hide() {
  if (!pointer) return;
  ReturnToPool(pointer->gameObject());
  target = nullptr;
  pointer = nullptr;
  renderers.clear();
}

Ref<Transform> TargetPointer::ShownTarget() const {
  if (!target || !pointer || !pointer->gameObject()->activeInHierarchy()) return nullptr;
  const bool drawn =
      std::ranges::any_of(renderers, [](const Ref<Renderer>& renderer) { return renderer && renderer->enabled(); });
  return drawn ? target : nullptr;
}

Ref<GameObject> TargetPointer::TakeFromPool() {
  if (!EnsurePooled()) return nullptr;
  const Ref<GameObject> arrow = pool.back();
  pool.pop_back();
  // Detached and moved to the origin here, the arrow lands exactly on the anchor when Show
  // attaches it without keeping its world position.
  arrow->transform()->SetParent(nullptr, false);
  arrow->transform()->set_localPosition(Vector3::zero);
  arrow->SetActive(true);
  return arrow;
}

void TargetPointer::ReturnToPool(const Ref<GameObject>& arrow) {
  if (!arrow) return;
  arrow->SetActive(false);
  pool.push_back(arrow);
}

bool TargetPointer::EnsurePooled() {
  // The pool is static and outlives a scene, but its arrows may not. Dead references are dropped
  // first, or TakeFromPool could hand one out.
  if (std::erase_if(pool, [](const Ref<GameObject>& arrow) { return !arrow; }) > 0) {
    Log::Debug("A pooled arrow went with its scene");
  }
  if (!pool.empty()) return true;
  const Ref<GameObject> prefab = Resources::Load<GameObject>(kArrowPrefab);
  // ReturnToPool switches the new copy off and stores it, so it waits like a used one.
  if (prefab) ReturnToPool(Instantiate(prefab));
  return !pool.empty();
}

void TargetPointer::Update() {
  if (!target || !pointer) return;
  const Ref<Transform> anchor = anchorObject->transform();
  const Ref<Transform> view = anchor->parent();
  const float halfAngle = view->GetComponent<Camera>()->fieldOfView / 2;

  // At this depth the arrow has the same place and size on the screen, whatever the zoom.
  const float depth = (height + kTopMargin) / Mathf::Tan(halfAngle * Mathf::Deg2Rad);
  // With a height of 1.5 and a 60-degree field of view, the depth is 1.9 / tan 30° = 3.29. The top
  // edge of the view is 1.9 up at that depth, which leaves the margin of 0.4 above the anchor.
  anchor->set_localPosition({anchor->localPosition().x, height, depth});

  // The rotation is set afresh each frame, so the tilt added below does not build up.
  pointer->set_rotation(Quaternion::LookRotation(Level(target->position() - pointer->position())));
  // A tilt angle of 30, a camera pitched by 10 and a half angle of 30 give 30 + 10 - 30 = 10
  // degrees.
  const float tilt = Mathf::Clamp(tiltAngle, 0, kMaxTilt) + view->eulerAngles().x - halfAngle;
  pointer->RotateAround(pointer->position(), view->right(), tilt);
  ShowUnlessClose(view->GetComponent<Camera>());
}

bool TargetPointer::IsTargetInSight(const Ref<Camera>& camera) const {
  if (Level(target->position() - camera->transform()->position()).magnitude() > kInSightReach) return false;
  // The feet, the middle and the top are tested in turn, so a target partly off the screen still
  // counts as in sight.
  return std::ranges::any_of(std::array{0.f, kTargetHeight / 2, kTargetHeight}, [&](float up) {
    const Vector3 place = camera->WorldToViewportPoint(target->position() + Vector3::up * up);
    // A point behind the camera can also land between 0 and 1, so its depth must be positive.
    return place.z > 0 && place.x >= 0 && place.x <= 1 && place.y >= 0 && place.y <= 1;
  });
}

void TargetPointer::ShowUnlessClose(const Ref<Camera>& camera) {
  const Vector3 cameraPosition = camera->transform()->position();
  // The limit grows as zooming in pushes the arrow away: 3.29 metres ahead of a level camera it
  // stays at 2, but at 10.8 metres it becomes 5.4.
  const float least = Mathf::Max(kNearestTarget, Level(pointer->position() - cameraPosition).magnitude() / 2);
  const bool isFar = Level(target->position() - pointer->position()).magnitude() >= least &&
                     Level(target->position() - cameraPosition).magnitude() >= least && !IsTargetInSight(camera);
  for (const Ref<Renderer>& renderer : renderers) {
    renderer->set_enabled(isFar);
  }
}

}  // namespace quenzo
