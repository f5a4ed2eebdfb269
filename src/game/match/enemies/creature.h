#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/net/network_stream.h"
#include "engine/scene/scene.h"
#include "game/match/enemies/creature_clips.h"
#include "game/match/enemies/creature_head_sphere.h"
#include "game/match/enemies/creature_start_notifier.h"
#include "game/match/enemies/creature_statuses.h"
#include "game/match/enemies/creature_voice.h"
#include "game/match/player/damageable.h"

namespace quenzo {

enum class HitKind;

class Animation;
class AudioClip;
class AudioSource;
class BoxCollider;
class CreatureBrain;
class EnemySkin;
class NetworkView;
class SphereCollider;
class StatusEffect;
enum class CreatureStatus;

// A computer-controlled enemy of the offline modes and of the co-op mode: its statistics, scaled once at set-up, its
// animations and sounds, its damage and death (creature_damage.cpp), and its copies across a co-op room. Its
// `CreatureBrain` decides where it goes and when it strikes; the kinds derive from it. A creature prefab also holds a
// navigation agent, an audio source, an `Animation`, a body box and usually a head sphere, and is tagged "Enemy".
class Creature : public ScriptBehaviour, public IDamageable, public StreamObserver {
 public:
  static constexpr char kCreatorTierProperty[] = "tier";

  static void Describe(Schema<Creature>& schema);

  // Speeds, as the brain gives them to the navigation agent.
  float GetWanderSpeed();
  float GetChaseSpeed();
  float AttackRangeSquared() const { return attackRange * attackRange; }
  float DetectionRangeSquared() const { return detectionRange * detectionRange; }
  void LookAt(float x, float y, float z);
  void LookAt(Vector3 point) { LookAt(point.x, point.y, point.z); }

  void PlayIdle();
  void PlayWalk();
  void PlayRun();
  void PlayAttack();
  void PlaySpawnSound() { voice.PlayOneShot(spawnSound); }
  void Sink();
  // Removes it: at once offline; in a co-op room the master destroys it and the others hide it until then.
  void Despawn();
  // Once one kill is left before an offline level's goal, it notices the player from almost anywhere, and hurries.
  void StartHunting();

  // The kinds' own behaviour.
  virtual void Initialise();
  virtual void DelayThrow(float /*seconds*/) {}
  virtual void PlayAttackAnimation();
  virtual bool IsInAttackRange(float /*squaredDistance*/) { return false; }
  virtual Vector3 GetAimPoint();
  virtual float SightRayLength() { return attackRange; }

  // Damage.
  using IDamageable::ApplyDamage;
  void ApplyDamage(Ref<IDamageable> attacker, HitKind hitKind, int weaponId, const std::string& weaponName,
                   int attackerId, float amount) override;
  bool CanBeHitBy(Ref<PlayerController>) override { return true; }
  bool IsDead() override { return isDead; }
  bool IsLiving() override { return true; }
  void ChangeHealth(Ref<Transform> attacker, bool byPlayer, HitKind kind, float amount);
  // Strikes through the target's damage interface with kind 16, then sounds the hit.
  void DealDamage(const Ref<GameObject>& target, float amount);
  void DealDamage(const Ref<GameObject>& target) { DealDamage(target, attackDamage); }
  void AddStatusEffect(CreatureStatus kind, float value, float duration);

  bool get_IsDead() const { return isDead; }
  bool get_IsSinking() const { return isSinking; }
  void set_IsSinking(bool sinking) { isSinking = sinking; }
  bool get_PendingDestroy() const { return pendingDestroy; }
  float get_StartHealth() const { return startHealth; }
  void set_Health(float value) { health = value; }

  // Sounds.
  Ref<AudioClip> hurtSound;
  Ref<AudioClip> spawnSound;
  Ref<AudioClip> attackHitSound;
  Ref<AudioClip> deathSound;
  Ref<AudioClip> walkLoopSound;
  Ref<AudioClip> runLoopSound;

  // Statistics.
  float walkSpeed = 1;
  float runSpeed = 1;
  float health = 100;  // 0 is dead.
  float attackRange = 3;
  float detectionRange = 17;
  float attackDamage = 1;
  int scoreReward = 50;
  std::array<float, 2> runSpeedJitter = {-0.5f, 0.5f};
  float effectHeight = 1.75f;  // Where hits show without a head.

  // Parts.
  Ref<CreatureBrain> brain;
  CreatureClips clips;
  CreatureVoice voice;
  CreatureHeadSphere headSphere;
  CreatureStatuses statuses;
  Ref<Transform> bodyChild;
  bool isBoss = false;
  Ref<BoxCollider> bodyCollider;
  Ref<SphereCollider> headCollider;
  Ref<AudioSource> audioSource;
  bool isFlashing = false;
  Ref<NetworkView> networkView;
  bool isNetworked = false;
  std::vector<Ref<EnemySkin>> enemySkins;
  Ref<CreatureStartNotifier> startNotifier;
  bool hurtSoundLock = false;
  bool deathSoundLock = false;

  // Speeds given as animation speeds: each movement speed then uses the other stored speed as its base.
  bool animationSpeedMode = false;
  float walkAnimationSpeed = 1;
  float runAnimationSpeed = 1;
  float attackAnimationSpeed = 1;
  bool useOffMeshSpeed = false;
  float offMeshSpeed = 0;

  std::vector<Ref<GameObject>> minionPrefabs;  // The wave spawner makes these ready for a boss.
  bool bonusDropped = false;
  bool killCounted = false;
  Vector3 networkPosition;
  Quaternion networkRotation = Quaternion::identity;
  // The clip last played on every device, so that it is sent only when it changes.
  enum class EchoedClip { None, Run, Attack };
  EchoedClip echoedClip = EchoedClip::None;
  bool isDead = false;
  bool isSinking = false;
  bool pendingDestroy = false;
  float startHealth = 0;

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;
  void LateUpdate() override;
  void OnDestroy() override;
  virtual void OnCreatureDestroyed() {}
  void OnSerializeView(NetworkStream& stream, const MessageInfo& info) override;

  Ref<GameObject> BodyObject() const;

 private:
  // Remote calls.
  void RpcSetHealth(float value);
  void RpcRun();
  void RpcAttack();
  void RpcDamage(float amount, int kind);
  void RpcStatus(CreatureStatus kind, float duration, float value);

  void SubscribeToLastEnemy();
  bool IsMinion() const;
  void FollowOwner();
  void ApplyLocalDamage(Ref<Transform> attacker, const std::string& weaponName, bool byPlayer, HitKind kind,
                        float amount);
  void ReportKillToQuests(const std::string& weaponName) const;
  void ShowHitEffect(HitKind kind, float& amount) const;
  Routine HitFlash(bool second);
  void Die(bool byPlayer);
  Routine FinishDeath(float seconds);
  void KillMinions();
  void DropBonus();

  bool huntingSubscribed = false;
};

}  // namespace quenzo
