#pragma once

#include "engine/navigation/nav_mesh.h"
#include "game/progression/pets/pet_behaviour.h"

namespace quenzo {

class CharacterController;
class NavMeshAgent;

class PositionTrail;

// A pet that flies: a character controller carries it along a trail of the places that its owner, or its target, has
// been, so that it follows their way through the air rather than cutting corners. It needs no navigation mesh, aims a
// little above whoever it chases, and flies back to its owner when it has been stuck for a second.
class FlyingPetBehaviour : public PetBehaviour {
 public:
  static void Describe(Schema<FlyingPetBehaviour>& schema);

  static constexpr float kAimLift = 1.5f;
  static constexpr float kTrailSpacing = 0.1f;
  static constexpr float kTrailInterval = 0.1f;
  static constexpr float kRefreshSeconds = 0.3f;
  static constexpr float kWaypointReach = 0.2f;
  static constexpr float kTurnRate = 10;
  static constexpr float kStepScale = 0.015f;  // Of the speed, each frame whatever its length.
  static constexpr float kStuckSeconds = 1;

  std::optional<Vector3> GetDestinationPosition() const override { return GetAimPoint(); }
  std::optional<Vector3> GetAimPoint() const;
  Vector3 GetFollowPoint(Vector3 position) const override;
  void SetCollidersEnabled(bool on) override;

  // The trail, added to the object the first time it is needed.
  Ref<PositionTrail> Trail();
  // One frame's flight along the trail.
  void MoveAlongTrail();
  void RestartStuckWatch();
  void StopStuckWatch();
  float get_StuckTime() const { return stuckTime; }

 protected:
  void Awake() override;
  void InitStates() override;
  void DisableMover() override;
  std::shared_ptr<State> CreateFollowState() override;
  std::shared_ptr<State> CreateChaseState() override;

 private:
  Routine StuckWatch();

  Ref<CharacterController> controller;
  Ref<PositionTrail> trail;
  Ref<Collider> extraCollider;
  float stuckTime = 0;
};

// A pet that walks: a navigation agent takes it along the ground to the owner's ground anchor.
class GroundPetBehaviour : public PetBehaviour {
 public:
  static void Describe(Schema<GroundPetBehaviour>& schema);

  Vector3 GetFollowPoint(Vector3 position) const override;
  void SnapToFollowPoint() override;
  void SetCollidersEnabled(bool on) override;
  // The way along the navigation mesh to the owner is at most twice the leash long.
  bool IsOwnerReachable();
  // Following goes on while the agent is on and the owner can be walked to, or is in the air.
  bool CanWalkToOwner();
  // Whether a chase should end by appearing beside the target, which cannot be walked to.
  bool ShouldWarpTo(const Ref<Transform>& target);
  void WarpTo(Vector3 point);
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
  NavMeshPath path;
  std::optional<Vector3> straightTarget;
  float straightStop = 0;
  void Update() override;
};

}  // namespace quenzo
