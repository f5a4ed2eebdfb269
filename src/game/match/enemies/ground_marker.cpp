/*
 * Places and hides ground marks, and hands them out from a pool. The pool gathers its children at
 * the first request, and again when all those it knew are gone.
 */
#include "game/match/enemies/ground_marker.h"

#include "engine/physics/physics.h"
#include "game/core/platform/device_class.h"

namespace quenzo {

QUENZO_REGISTER(GroundMarker);
QUENZO_REGISTER(GroundMarkerPool);

void GroundMarker::Describe(Schema<GroundMarker>& schema) {
  schema.Method("Hide", &GroundMarker::Hide);
}

void GroundMarker::DropAt(Vector3 point) {
  RaycastHit hit;
  if (Physics::Raycast(point, Vector3::down, hit)) transform()->set_position(hit.point);
  // No event is raised on showing; Hide alone passes Hidden.
  SetActiveAndNotify(this, true, nullptr);
}

void GroundMarker::Hide() {
  SetActiveAndNotify(this, false, &Hidden);
}

void GroundMarker::SetActiveAndNotify(const Ref<GroundMarker>& marker, bool active, Event<>* callback) {
  marker->gameObject()->SetActive(active);
  if (callback) callback->Raise();
}

void GroundMarkerPool::Describe(Schema<GroundMarkerPool>&) {}

void GroundMarkerPool::Start() {
  if (DeviceClass::IsLowEndDevice) Destroy(gameObject());
}

Ref<GroundMarker> GroundMarkerPool::GetNext() {
  // Marks may have been destroyed since the last call.
  std::erase_if(markers, [](const Ref<GroundMarker>& marker) { return !marker; });
  if (markers.empty()) {
    markers = GetComponentsInChildren<GroundMarker>(true);
    for (const Ref<GroundMarker>& marker : markers) {
      if (marker->gameObject()->activeSelf()) marker->Hide();
    }
  }
  if (markers.empty()) return nullptr;
  // With three marks the turns are 1, 2, 0, 1. The wrap also catches a cursor left past the end of
  // a list that has shrunk.
  cursor += 1;
  if (cursor >= std::ssize(markers)) cursor = 0;
  return markers[cursor];
}

}  // namespace quenzo
