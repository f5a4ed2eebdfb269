/*
 * Flies a streak along a shot's path and hands out ready-made objects by kind, so that no shot
 * creates a new one here. The points must be set before Launch, which jumps to the start. Update
 * then moves the streak until the timer or the distance limit calls Hide.
 */
#include "game/match/weapons/tracer.h"

#include "engine/render/renderer.h"

namespace quenzo {

QUENZO_REGISTER(Tracer);
QUENZO_REGISTER(TracerPool);

namespace {

constexpr Vector3 kParked(-10000, -10000, -10000);

}  // namespace

void Tracer::Describe(Schema<Tracer>& schema) {
  schema.Required("streakRenderer", &Tracer::streakRenderer)
      .Field("lifetime", &Tracer::lifetime)
      .Field("speed", &Tracer::speed)
      .Field("maxDistance", &Tracer::maxDistance);
}

void Tracer::Launch() {
  gameObject()->SetActive(true);
  // A Hide still pending from the previous flight would cut this one short.
  CancelInvoke(&Tracer::Hide);
  Invoke(&Tracer::Hide, lifetime);
  transform()->set_position(startPoint);
  isFlying = true;
  streakRenderer->set_enabled(true);
}

void Tracer::Hide() {
  transform()->set_position(kParked);
  streakRenderer->set_enabled(false);
  isFlying = false;
  gameObject()->SetActive(false);
}

void Tracer::Update() {
  if (!isFlying) return;
  const Vector3 position = transform()->position() + (endPoint - startPoint).normalized() * speed * Time::deltaTime();
  transform()->set_position(position);
  if (Vector3::Distance(position, startPoint) >= maxDistance) Hide();
}

void TracerPool::Describe(Schema<TracerPool>& schema) {
  schema.Field("kindParents", &TracerPool::kindParents);
}

void TracerPool::Awake() {
  instance = this;
  transform()->set_position(Vector3::zero);
  nextIndex.assign(kindParents.size(), 0);
}

Ref<GameObject> TracerPool::Get(int kind) {
  if (kind < 0 || kind >= std::ssize(kindParents) || kindParents[kind]->childCount() == 0) return nullptr;
  // The index advances before use: with three children the calls give 1, 2, 0, 1.
  nextIndex[kind] = (nextIndex[kind] + 1) % kindParents[kind]->childCount();
  return kindParents[kind]->GetChild(nextIndex[kind])->gameObject();
}

}  // namespace quenzo
