#pragma once

namespace quenzo {

class PetBehaviour;

// How a pet stands to its owner and where it goes, a plain value in it (`following`): how far they are, whether the
// owner can be followed and stands on the ground, and how much faster it goes to catch up.
class PetFollowing {
 public:
  explicit PetFollowing(const PetBehaviour& pet) : pet(pet) {}
  PetFollowing(const PetFollowing&) = delete;
  PetFollowing& operator=(const PetFollowing&) = delete;

  // 0 without an owner in the match.
  float DistanceToOwner() const;
  // 0 while it goes nowhere.
  float DistanceToDestination() const;
  // Following the owner, the further beyond three tenths of the leash the faster; chasing, the further beyond the
  // distance at which it leaves an attack the faster; else 1.
  float SpeedFactor() const;
  // In the match, alive, and not fallen out of the map.
  bool IsOwnerAvailable() const;
  bool IsOwnerGrounded() const;

 private:
  const PetBehaviour& pet;
};

}  // namespace quenzo
