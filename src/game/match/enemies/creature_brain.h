#pragma once

#include <array>

#include "engine/scene/scene.h"

namespace quenzo {

class AudioClip;
class BoxCollider;
class Creature;
class NavMeshAgent;
class NetworkView;

// Decides each frame what its creature does: wander, chase its target, attack it, stand, or jump beside it; and
// chooses the target among the players, the match's targetable objects and the pets. In a co-op room it runs only
// on the creature's owner.
class CreatureBrain : public ScriptBehaviour {
 public:
  enum class Kind { Melee = 0, Other = 1, Flying = 2, None = 3 };
  enum class State { Wander = 0, Chase = 1, Attack = 2, Idle = 3, Teleport = 4, Nothing = 5 };
  // By the target's tag.
  enum class TargetType { Player = 0, MatchObject = 1, Creature = 2, Other = 3, Pet = 4 };

  static constexpr char kMatchObjectTag[] = "MatchObject";

  static void Describe(Schema<CreatureBrain>& schema);
  static TargetType TypeOf(const Ref<Transform>& target);
  static Vector3 AimPointOf(const Ref<Transform>& target);

  void SetTarget(Ref<Transform> newTarget);
  void Provoke(Ref<Transform> attacker);
  void SetWanderMode(bool on);
  bool IsTargetLost(const Ref<Transform>& candidate) const;
  bool get_IsIdle() const { return isIdle; }
  Ref<Transform> get_Target() const { return target; }
  void set_Target(Ref<Transform> value) { target = std::move(value); }
  State get_State() const { return state; }

  Ref<Creature> creature;
  Kind kind = Kind::None;
  State state = State::Nothing;
  bool isNetworked = false;
  Ref<NetworkView> networkView;
  bool agentStopped = false;
  float wanderRadius = 9;
  bool wanderMode = false;
  float nextWanderTime = -1;
  Vector3 wanderTarget;
  Ref<NavMeshAgent> agent;
  bool holdStill = false;  // While it teleports.
  bool canTeleport = false;
  float attackTimer = 0;
  Ref<BoxCollider> bodyCollider;
  float sightTimer = 0;
  bool hasLineOfSight = false;
  float teleportInterval = 2;
  std::array<float, 2> teleportDistance = {1, 2};  // Added to the attack range.
  Ref<GameObject> teleportEffectPrefab;
  float teleportAngle = 30;
  Ref<AudioClip> teleportOutSound;
  Ref<AudioClip> teleportInSound;
  float teleportCountdown = 0;
  Ref<GameObject> teleportEffect;
  bool isIdle = false;
  bool active = true;  // It chooses targets.
  bool hasTarget = false;
  float retargetTimer = 3;
  float firstTargetDelay = 1;
  bool provoked = false;  // The target hit it; kept until lost.
  Ref<Transform> target;

 private:
  void Start() override;
  void Update() override;

  bool MayRunHere();
  void UpdateTargeting();
  void ChooseOfflineTarget();
  void ChooseNetworkedTarget();
  bool HandleProvoked();
  State Decide();
  bool InSight();
  void Carry(State decided);
  void Wander();
  void Chase();
  void Attack();
  void StopAgent();
  void ApplyPullZones();
  float DistanceTo(const Ref<Transform>& candidate, TargetType type) const;
  bool IsValid(const Ref<Transform>& candidate, TargetType type) const;
  Routine Teleport();
  Routine FlashTeleportEffect();
  Vector3 TeleportDestination() const;
};

}  // namespace quenzo
