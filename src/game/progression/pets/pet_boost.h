#pragma once

#include "engine/scene/scene.h"

namespace quenzo {

class PetBehaviour;

// The effect that a pet wears while its owner's pet boost lasts, a plain value in it (`boost`): loaded the first time
// it is needed, then shown and hidden with the boost and the pet's life.
class PetBoost {
 public:
  static constexpr char kEffectPath[] = "pets/effects/boost";

  explicit PetBoost(PetBehaviour& pet) : pet(pet) {}
  PetBoost(const PetBoost&) = delete;
  PetBoost& operator=(const PetBoost&) = delete;

  // Each frame.
  void Update();

  Ref<GameObject> effect;

 private:
  Routine Load();

  PetBehaviour& pet;
  bool loading = false;
};

}  // namespace quenzo
