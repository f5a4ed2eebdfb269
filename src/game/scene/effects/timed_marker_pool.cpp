/*
 * Lends out markers that show for a set time and then park themselves. The pool gathers them by
 * tag rather than from its children, and a marker's `reserved` flag keeps it from being lent again
 * until Park clears it.
 */
#include "game/scene/effects/timed_marker_pool.h"

#include "game/core/platform/device_class.h"
#include "game/scene/effects/pooling.h"

namespace quenzo {

QUENZO_REGISTER(TimedMarker);

void TimedMarker::Describe(Schema<TimedMarker>& schema) {
  schema.Field("duration", &TimedMarker::duration);
}

QUENZO_REGISTER(TimedMarkerPool);

void TimedMarker::PlayAt(bool reserve, Vector3 position, Quaternion rotation) {
  reserved = reserve;
  lifetime = duration;
  transform()->set_position(position);
  transform()->set_rotation(rotation);
  // A parked marker is inactive and gets no Update, so its countdown runs only from here.
  gameObject()->SetActive(true);
}

void TimedMarker::Update() {
  if (RunsOut(lifetime)) Park();
}

void TimedMarker::Park() {
  transform()->set_position(kParkingPoint);
  reserved = false;
  gameObject()->SetActive(false);
}

void TimedMarkerPool::Start() {
  if (DeviceClass::IsLowEndDevice) Destroy(gameObject());
  Instance = this;
  transform()->set_position(Vector3::zero);
  for (const Ref<GameObject>& object : GameObject::FindGameObjectsWithTag(kMarkerTag)) {
    // Each tagged object must carry a TimedMarker, since the entry is used at once.
    markers.push_back(object->GetComponent<TimedMarker>());
    markers.back()->Init();
  }
}

Ref<TimedMarker> TimedMarkerPool::NextFree(bool any) {
  return NextInRing(markers, cursor, &TimedMarker::reserved, any);
}

}  // namespace quenzo
