#pragma once

#include <map>

#include "engine/scene/scene.h"

namespace quenzo {

class CharacterController;
class Collider;

// A lift or moving floor: characters inside its trigger move with it, unless they are jumping off.
class CarryingPlatform : public ScriptBehaviour {
 public:
  static void Describe(Schema<CarryingPlatform>& schema);

 private:
  void Start() override { lastPosition = transform()->position(); }
  void Update() override;
  void OnTriggerEnter(Ref<Collider> other) override;
  void OnTriggerExit(Ref<Collider> other) override;

  float heightOffset = 0.5f;                         // From its origin up to a rider's feet.
  std::map<Ref<CharacterController>, float> riders;  // With the height of each one's origin above the platform's.
  Vector3 lastPosition;
};

}  // namespace quenzo
