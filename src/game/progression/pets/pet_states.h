#pragma once

#include <memory>

#include "game/progression/pets/pet_behaviour.h"

namespace quenzo {

// The states that every pet shares, made for a pet as it starts: guard, attack, dead, awaiting respawn and return.
// The kinds add follow and chase.
class PetStates {
 public:
  static std::shared_ptr<PetBehaviour::State> Guard(PetBehaviour& pet);
  static std::shared_ptr<PetBehaviour::State> Attack(PetBehaviour& pet);
  static std::shared_ptr<PetBehaviour::State> Dead(PetBehaviour& pet);
  static std::shared_ptr<PetBehaviour::State> AwaitRespawn(PetBehaviour& pet);
  static std::shared_ptr<PetBehaviour::State> Return(PetBehaviour& pet);
};

}  // namespace quenzo
