#pragma once

#include "game/progression/pets/pet_behaviour.h"

namespace quenzo {

class CharacterController;
class NavMeshAgent;

// A pet that flies: it moves straight through the air with a character controller, to the owner's flying anchor, and
// aims a little above whoever it chases.
class ControllerPet : public PetBehaviour {
 public:
  static void Describe(Schema<ControllerPet>& schema);

  static constexpr float kAimLift = 1.5f;

  std::optional<Vector3> GetDestinationPosition() const override;
  Vector3 GetFollowPoint(Vector3 position) const override;
  void SetCollidersEnabled(bool on) override;
  // Moves towards the point at the pet's speed; answers whether it moved.
  bool MoveTowards(Vector3 point, float stopDistance);

 protected:
  void Awake() override;
  void InitStates() override;
  void DisableMover() override;
  std::shared_ptr<State> CreateFollowState() override;
  std::shared_ptr<State> CreateChaseState() override;

 private:
  Ref<CharacterController> controller;
};

// A pet that walks: a navigation agent takes it along the ground to the owner's ground anchor.
class AgentPet : public PetBehaviour {
 public:
  static void Describe(Schema<AgentPet>& schema);

  Vector3 GetFollowPoint(Vector3 position) const override;
  void SnapToFollowPoint() override;
  void SetCollidersEnabled(bool on) override;
  // Plans the way to the point, or walks straight there off the navigation mesh.
  void Head(Vector3 point, float stopDistance);
  void Halt();

 protected:
  void Awake() override;
  void InitStates() override;
  void DisableMover() override;
  std::shared_ptr<State> CreateFollowState() override;
  std::shared_ptr<State> CreateChaseState() override;

 private:
  Ref<NavMeshAgent> agent;
  std::optional<Vector3> straightTarget;
  float straightStop = 0;
  void Update() override;
};

}  // namespace quenzo
