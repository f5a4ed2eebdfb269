#pragma once

#include "engine/scene/scene.h"

namespace quenzo {

enum class HitKind;

class PetBehaviour;
class PlayerController;

// Whom a pet goes for, a plain value in it (`targeting`): the player who hurt its owner near the owner, while he
// lives and the owner stays within the leash, or else what its tracker has found; and whether it sees a thing.
class PetTargeting {
 public:
  explicit PetTargeting(PetBehaviour& pet) : pet(pet) {}
  PetTargeting(const PetTargeting&) = delete;
  PetTargeting& operator=(const PetTargeting&) = delete;

  // A player hurt the owner: in a networked match, a pet that guards or follows and has no target goes for him, if
  // he stands within its defending radius of the owner. A creature's hit is not answered.
  void OnOwnerDamaged(HitKind hitKind, int attackerId);
  // Each frame of the owner's copy: where it goes, the target's root or what the tracker found, or nowhere.
  void UpdateDestination();
  void Forget();

  Ref<Transform> get_Destination() const { return destination; }
  // Until the next update of the owner's copy.
  void set_Destination(Ref<Transform> value) { destination = std::move(value); }
  Ref<PlayerController> get_TargetPlayer() const { return targetPlayer; }
  // Whether a ray from its head, passing over pets, meets the target, a player, or an object whose child it is.
  bool HasLineOfSight(const Ref<GameObject>& target, float maxDistance) const;

 private:
  PetBehaviour& pet;
  Ref<Transform> destination;
  Ref<PlayerController> targetPlayer;
};

}  // namespace quenzo
