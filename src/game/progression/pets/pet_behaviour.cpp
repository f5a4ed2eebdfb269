#include "game/progression/pets/pet_behaviour.h"

#include "engine/base/unbuilt.h"

namespace quenzo {

float PetBehaviour::get_RemainingReviveTime() const {
  Unbuilt();
  return {};
}

}  // namespace quenzo
