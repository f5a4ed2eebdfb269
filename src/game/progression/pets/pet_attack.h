#pragma once

namespace quenzo {

class PetBehaviour;

// A pet's strike, a plain value in it (`attack`): whether an attack is under way, and the damage dealt at the attack
// clip's hit.
class PetAttack {
 public:
  explicit PetAttack(PetBehaviour& pet) : pet(pet) {}
  PetAttack(const PetAttack&) = delete;
  PetAttack& operator=(const PetAttack&) = delete;

  // Hits what it goes for as its owner's: a lasting effect if its kind applies one, then its damage, critical by its
  // chance and raised by the owner's pet boost.
  void DealDamage();

  bool inProgress = false;

 private:
  PetBehaviour& pet;
};

}  // namespace quenzo
