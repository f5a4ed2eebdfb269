#pragma once

#include <array>

#include "engine/scene/scene.h"

namespace quenzo {

class AudioClip;

// The tuning of an enemy of the older design, on its model; both of its variants read it, and some values are scaled
// as the enemy starts.
class EnemyStats : public ScriptBehaviour {
 public:
  static void Describe(Schema<EnemyStats>& schema);

  Ref<AudioClip> hitClip;
  Ref<AudioClip> alertClip;  // When it finds a target.
  Ref<AudioClip> attackClip;
  Ref<AudioClip> deathClip;
  float walkSpeed = 1;  // While it strolls.
  float runSpeed = 1;   // While it chases.
  float health = 100;
  float attackRange = 3;
  float attackInterval = 2;  // Seconds.
  float sightRange = 17;
  int damage = 1;  // Of one attack on a deployed object.
  // The run speed moves once by a draw in [-speedJitter[0], speedJitter[1]].
  std::array<float, 2> speedJitter = {-0.5f, 0.5f};
  int scoreReward = 50;
};

// Strolls while its enemy has nothing to chase: to random points of a square round the world's origin, at the walking
// speed, with a pause after each leg. The enemy switches it on when it loses its target and off when it finds one.
class AreaWanderer : public ScriptBehaviour {
 public:
  static constexpr char kSwitchedOnMessage[] = "OnWanderStart";

  static void Describe(Schema<AreaWanderer>& schema);

  void SetActive(bool on);
  bool get_Wandering() const { return wandering; }

  bool wandering = true;
  bool keepHome = false;  // The start is then not taken as home.
  int legCounter = 0;
  float legLimit = 5;
  Vector2 home;
  float nextMoveTime = -1;  // Game time of the next leg.
  float pause = 2;          // Seconds after each leg's travel.
  Vector3 destination;
  Rect area;
  float wanderRadius = 17;

 private:
  void OnEnable() override;
  void Start() override;
  void Update() override;

  Ref<GameObject> model;
  Ref<EnemyStats> stats;
  Ref<class NavMeshAgent> agent;
};

}  // namespace quenzo
