#pragma once

#include <functional>
#include <string>

#include "engine/scene/scene.h"

namespace quenzo {

class BoxCollider;
class EnemyHealth;
class EnemySensor;
class EnemyStats;
class NavMeshAgent;
class WaveSpawner;

// The clips of the older enemy design that its two variants play, by their names in its models.
struct EnemyClipNames {
  static constexpr char kIdle[] = "Idle";
  static constexpr char kRun[] = "Run";
  static constexpr char kFallbackAttack[] = "Strike";  // Struck where a model has no attack of its own.
  static constexpr char kDeath[] = "Death";
  static constexpr char kAttack[] = "Attack";
};

// The offline enemy of the older design: it chases its target on the navigation mesh, stops to attack within range,
// dies, sinks and goes. It strikes only deployed objects: a player it approaches and faces. In the co-operative mode
// it switches itself off, as NetworkedEnemy stands in for it.
class EnemyController : public ScriptBehaviour {
 public:
  static constexpr float kSinkSpeed = 7;            // Units a second.
  static constexpr float kSinkDelayFactor = 1.25f;  // Of the death clip's length.

  static void Describe(Schema<EnemyController>& schema);

  void SetTarget(Ref<Transform> newTarget, bool isEngaged);
  // The last enemy of a goal notices the player from almost anywhere, and hurries.
  void StartHunting();
  // The death message.
  void Die();
  void PlayIdle();
  void PlayRun();
  void StartSinking() { sinking = true; }
  void DestroySelf();
  void StopPhysics();
  void InvokeAfter(std::function<void()> action, float delay);
  // The signed angle in degrees from `from` to `to` about `axis`.
  static float SignedAngle(Vector3 from, Vector3 to, Vector3 axis);

  static bool IsSpecialEnemy(const std::string& objectName);

  Ref<Transform> target;
  float attackInterval = 0;
  Ref<WaveSpawner> waveSpawner;
  bool engaged = false;
  bool dead = false;
  float attackTimer = 0;
  std::string fallbackAttackName;
  Ref<GameObject> model;
  Ref<EnemyStats> stats;
  bool sinking = false;

 private:
  static inline float deathSoundUntil = -1;  // Game time; one death sound at a time over all enemies.

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;
  void OnWanderStart() { PlayIdle(); }
  bool HasClip(const char* name) const;
  void CrossFadeTo(const std::string& name) const;
  Routine RunAfter(std::function<void()> action, float delay);

  Ref<NavMeshAgent> agent;
  Ref<BoxCollider> modelCollider;
  Ref<Transform> ownTransform;
  bool subscribed = false;
};

// Holds the enemy's target, and turns a dead health into the death message once.
class EnemyTargetRelay : public ScriptBehaviour {
 public:
  static void Describe(Schema<EnemyTargetRelay>& schema);

  void SetTarget(Ref<Transform> newTarget, bool isEngaged);
  Ref<Transform> get_Target() const { return target; }

  bool engaged = false;
  Ref<Transform> target;
  bool deathSent = false;

 private:
  void Start() override;
  void Update() override;

  Ref<EnemyController> controller;
  Ref<EnemyHealth> healthComponent;
  Ref<Transform> ownTransform;
  Ref<EnemySensor> sensor;
};

// Chooses what the enemy chases: the player, or a deployed object, within sight; keeps a player within sight.
class EnemySensor : public ScriptBehaviour {
 public:
  static void Describe(Schema<EnemySensor>& schema);

  // The player, the deployed object or none, by their distances; ties go to the deployed object.
  enum class Choice { None, Player, Deployed };
  static Choice Choose(bool playerInvisible, float playerDistance, float deployedDistance, float sightRange);

  bool active = true;
  bool hasTarget = false;

 private:
  void Start() override;
  void Update() override;
  void KeepOrDropTarget();
  void FindTarget();

  Ref<EnemyTargetRelay> relay;
  Ref<GameObject> player;
  Ref<class PlayerController> playerController;
  Ref<GameObject> model;
  Ref<EnemyStats> stats;
  Ref<Transform> ownTransform;
};

}  // namespace quenzo
