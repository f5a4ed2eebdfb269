#include "game/progression/pets/pet_behaviour.h"

#include "engine/base/unbuilt.h"

namespace quenzo {

float PetBehaviour::get_RemainingReviveTime() const {
  Unbuilt();
  return {};
}

void PetBehaviour::AssignPet(const std::string&) {
  Unbuilt();
}

void PetBehaviour::SendOwner(int) {
  Unbuilt();
}

void PetBehaviour::Despawn() {
  Unbuilt();
}

void PetBehaviour::AddHealth(float) {
  Unbuilt();
}

void PetBehaviour::OnOwnerDamaged(HitKind, int) {
  Unbuilt();
}

bool PetBehaviour::get_IsAlive() const {
  Unbuilt();
  return {};
}

float PetBehaviour::get_MaxHealth() const {
  Unbuilt();
  return {};
}

}  // namespace quenzo
