/*
 * Measures how far the pet is from its owner and its goal, and turns that into the factor by which
 * it hurries. Nothing is stored here: each call reads the pet's owner, state and destination
 * afresh, so an owner who leaves or dies needs no reset.
 */
#include "game/progression/pets/pet_following.h"

#include <optional>

#include "engine/physics/character_controller.h"
#include "game/items/pets/definition_record.h"
#include "game/match/player/player_controller.h"
#include "game/progression/pets/pet_behaviour.h"

namespace quenzo {

float PetFollowing::DistanceToOwner() const {
  const Ref<PlayerController>& owner = pet.owner;
  if (!owner || !owner->myTransform) return 0;
  return Vector3::Distance(pet.get_CachedTransform()->position(), owner->myTransform->position());
}

float PetFollowing::DistanceToDestination() const {
  const std::optional<Vector3> target = pet.GetDestinationPosition();
  return target ? Vector3::Distance(pet.get_CachedTransform()->position(), *target) : 0;
}

float PetFollowing::SpeedFactor() const {
  const DefinitionRecord* definition = pet.get_Definition();
  if (!definition) return 1;
  const PetStateId state = pet.CurrentStateId();
  if (state == PetStateId::Follow) {
    const float distance = DistanceToOwner();
    // With a leash of 10 the factor is 1 below 3 units and 1.15 at 3, so it steps up at the
    // threshold instead of growing from 1.
    return distance < definition->LeashDistance * 0.3f ? 1 : 1 + distance * 0.05f;
  }
  if (state == PetStateId::Chase) {
    const float distance = DistanceToDestination();
    return distance < definition->AttackLeaveDistance ? 1 : 1 + distance * 0.1f;
  }
  return 1;
}

bool PetFollowing::IsOwnerAvailable() const {
  const Ref<PlayerController>& owner = pet.owner;
  // The order matters: a missing owner or transform ends the test before either is dereferenced.
  return owner && owner->myTransform && owner->myTransform->position().y >= PetBehaviour::kLostOwnerHeight &&
         !owner->get_IsDead();
}

bool PetFollowing::IsOwnerGrounded() const {
  const Ref<PlayerController>& owner = pet.owner;
  if (!owner || !owner->myTransform) return false;
  const Ref<CharacterController> controller = owner->myTransform->GetComponent<CharacterController>();
  return controller && controller->isGrounded();
}

}  // namespace quenzo
