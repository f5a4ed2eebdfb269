/*
 * The trigger callbacks keep the map of riders, and Update shifts each one by the platform's
 * movement since the last frame.
 */
#include "game/scene/motion/carrying_platform.h"

#include <utility>

#include "engine/physics/character_controller.h"
#include "engine/physics/collider.h"

namespace quenzo {

QUENZO_REGISTER(CarryingPlatform);

void CarryingPlatform::Describe(Schema<CarryingPlatform>& schema) {
  schema.Field("heightOffset", &CarryingPlatform::heightOffset);
}

void CarryingPlatform::OnTriggerEnter(Ref<Collider> other) {
  const Ref<CharacterController> rider = other->GetComponent<CharacterController>();
  // The feet are half the height below the centre: with height 2, centre 0 and offset 0.5, the
  // origin belongs 1.5 above the platform's.
  if (rider) riders.try_emplace(rider, heightOffset + rider->height() / 2 - rider->center().y);
}

void CarryingPlatform::OnTriggerExit(Ref<Collider> other) {
  riders.erase(other->GetComponent<CharacterController>());
}

void CarryingPlatform::Update() {
  const Vector3 position = transform()->position();
  const Vector3 moved = position - std::exchange(lastPosition, position);
  std::erase_if(riders, [](const auto& entry) { return !entry.first; });
  for (const auto& [rider, height] : riders) {
    // A rider rising faster than the platform is left alone, or its jump would be pulled straight
    // back down.
    if (rider->velocity().y > Mathf::Max(0, moved.y)) continue;
    const Vector3 carried = rider->transform()->position() + moved;
    rider->transform()->set_position({carried.x, position.y + height, carried.z});
  }
}

}  // namespace quenzo
