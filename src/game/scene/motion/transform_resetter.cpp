/*
 * Start records the object's pose and its children, and DelayedReset returns to that state after a
 * wait.
 */
#include "game/scene/motion/transform_resetter.h"

#include <algorithm>

#include "engine/physics/rigidbody.h"

namespace quenzo {

QUENZO_REGISTER(TransformResetter);

void TransformResetter::Describe(Schema<TransformResetter>& schema) {
  schema.Method("DelayedReset", &TransformResetter::DelayedReset);
}

void TransformResetter::Start() {
  startChildren = GetComponentsInChildren<Transform>();
  startPosition = transform()->position();
  startRotation = transform()->rotation();
}

Routine TransformResetter::DelayedReset(float delay) {
  co_await WaitForSeconds(delay);
  // Whatever was attached since the start, at any depth, is let go before the move so that it
  // isn't carried back too.
  for (const Ref<Transform>& child : GetComponentsInChildren<Transform>()) {
    if (std::ranges::count(startChildren, child) == 0) child->SetParent(nullptr);
  }
  transform()->set_position(startPosition);
  transform()->set_rotation(startRotation);
  if (const Ref<Rigidbody> body = GetComponent<Rigidbody>()) {
    // Without this the body would drift off again with its old speed.
    body->velocity = Vector3::zero;
    body->angularVelocity = Vector3::zero;
  }
  // Sent last, so receivers find the object already in place.
  gameObject()->SendMessage("Reset");
}

}  // namespace quenzo
