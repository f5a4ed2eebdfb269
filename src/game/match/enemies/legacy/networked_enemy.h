#pragma once

#include <string>

#include "engine/scene/scene.h"

namespace quenzo {

class BoxCollider;
class EnemyStats;
class NavMeshAgent;
class NetworkView;
class Texture;

// The older enemy's twin for the co-operative mode: one component does what the offline enemy spreads over four. The
// owner of its view (the master) decides where it goes, whom it chases and when it dies; the others follow its calls.
// It hurts only deployed objects, and its death is neither counted nor scored.
class NetworkedEnemy : public ScriptBehaviour {
 public:
  static constexpr float kRetargetSeconds = 5;
  static constexpr float kRepathSeconds = 0.5f;
  static constexpr float kWanderSeconds = 5;
  static constexpr float kSilentDeathSeconds = 0.1f;

  static void Describe(Schema<NetworkedEnemy>& schema);

  // The new health for everyone, with a flash on the others' screens when `showHit` is set.
  void SetHealthAndBroadcast(bool showHit, float value);
  void SendViewId(int id);
  static Ref<Texture> FindSkinTexture(const Ref<GameObject>& model);

  void ReceiveHealth(float value);
  void ReceiveHitFlash();
  void ReceiveChase();
  void ReceiveAttack();
  void ReceiveDie();
  void ReceiveViewId(int id);

  float attackTimer = 0;
  std::string fallbackAttackName;
  Ref<GameObject> model;
  Ref<EnemyStats> stats;
  bool sinking = false;
  bool dead = false;
  Ref<Transform> target;
  float health = 0;
  Ref<Texture> flashTexture;
  Ref<Texture> skinTexture;
  bool flashing = false;
  float holdTimer = kRetargetSeconds;  // Seconds before the target is chosen again.
  float repathTimer = 0;
  // The clip last played on every device, so that it is sent only when it changes.
  enum class EchoedClip { None, Chase, Attack };
  EchoedClip echoedClip = EchoedClip::None;
  float wanderTimer = 0;

 private:
  static inline float deathSoundUntil = -1;  // Game time.

  void Awake() override;
  void Start() override;
  void Update() override;
  void Chase(Vector3 point, float squared);
  void Attack(Vector3 point);
  void Wander();
  void ChooseTarget();
  void EnterChase();
  void EnterAttack();
  bool FromOwner() const;
  void StartSinking() { sinking = true; }
  void DestroySelf();
  Routine Flash();
  void CrossFadeTo(const std::string& name) const;
  bool HasClip(const std::string& name) const;

  Ref<NavMeshAgent> agent;
  Ref<BoxCollider> modelCollider;
  Ref<NetworkView> networkView;
};

}  // namespace quenzo
