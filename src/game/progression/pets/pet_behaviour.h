#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/net/network_view.h"
#include "game/core/generic/state_machine.h"
#include "game/match/player/damageable.h"
#include "game/progression/pets/pet_attack.h"
#include "game/progression/pets/pet_boost.h"
#include "game/progression/pets/pet_clip_table.h"
#include "game/progression/pets/pet_following.h"
#include "game/progression/pets/pet_motion.h"
#include "game/progression/pets/pet_parts.h"
#include "game/progression/pets/pet_revival.h"
#include "game/progression/pets/pet_targeting.h"
#include "game/progression/pets/pet_voice.h"

namespace quenzo {

enum class HitKind;

class Animation;
class AnimationEventHub;
class AudioClip;
class AudioSource;
class Collider;
class PetFlash;
class PetNetworkSync;
class PetTimedEffect;
class PetTracker;
class PlayerController;

struct DefinitionRecord;

// The states of a pet; 0 is none.
enum class PetStateId {
  None = 0,
  Guard = 1,
  Follow = 2,
  Chase = 3,
  Attack = 4,
  Dead = 5,
  AwaitRespawn = 6,
  Return = 7
};

// A player's pet: it follows its owner in matches and in the lobby, attacks whoever hurt the owner, can be hurt and
// killed, and comes back beside the owner after a delay. The owner's copy decides, through the states that
// PetStates makes; the other players' copies follow the remote calls, clip and position of `PetNetworkSync`.
// The kinds (pet_kinds.h) move it: one flies with a character controller, one walks with a navigation agent.
class PetBehaviour : public StateMachine<PetStateId>, public IDamageable {
 public:
  using State = MachineState<PetStateId>;

  static void Describe(Schema<PetBehaviour>& schema);

  static constexpr float kParkedHeight = -10000;
  static constexpr float kLostOwnerHeight = -5000;
  static constexpr char kModelChild[] = "Model";
  static constexpr char kColliderChild[] = "Hitbox";
  static constexpr char kAudioChild[] = "Voice";
  static constexpr char kAttackAudioChild[] = "AttackVoice";
  static constexpr Vector3 kParkedPosition{0, kParkedHeight, 0};

  // Health.
  float get_Health() const { return health; }
  void set_Health(float value);
  bool get_IsAlive() const { return health > 0; }
  float get_MaxHealth() const;
  void AddHealth(float amount);

  // What it is, and whose.
  bool AssignPet(const std::string& petId);
  const DefinitionRecord* get_Definition() const { return definition; }
  void set_Definition(const DefinitionRecord* value) { definition = value; }
  Ref<PlayerController> get_Owner() const { return owner; }
  void set_Owner(Ref<PlayerController> value) { owner = std::move(value); }
  bool get_IsMine() const { return isMine; }
  void set_IsMine(bool value) { isMine = value; }
  void set_DisplayName(std::string value) { displayName = std::move(value); }
  const std::string& get_DisplayName() const { return displayName; }
  void Despawn();

  // Look and place.
  virtual void SetCollidersEnabled(bool on);
  void ShowAppearEffect();
  void ShowDeathEffect();
  virtual void HideModel();
  virtual void ShowModel();
  virtual void SnapToFollowPoint();
  void Park();
  void StartRemoteDeath();

  // Queries.
  virtual std::optional<Vector3> GetDestinationPosition() const;
  virtual Vector3 GetFollowPoint(Vector3 position) const;
  virtual bool ShouldFollow() const { return true; }
  float get_RemainingReviveTime() const { return std::max(0.0f, revival.TimeLeft(GetRespawnDelay())); }
  float GetRespawnDelay() const;
  Ref<Transform> get_HeadPoint() const { return headPoint; }
  Ref<Transform> get_CachedTransform() const { return cachedTransform; }
  Ref<PetTimedEffect> get_DeathEffect() const { return deathEffect; }

  // Clips and sounds.
  virtual void PlayClip(PetClipKind kind);

  bool get_Dying() const { return dying; }
  PetStateId CurrentStateId() const;

  // Damage.
  using IDamageable::ApplyDamage;
  void ApplyDamage(Ref<IDamageable> attacker, HitKind hitKind, int weaponId, const std::string& weaponName,
                   int attackerId, float amount) override;
  bool CanBeHitBy(Ref<PlayerController> attacker) override;
  bool IsDead() override { return health <= 0; }
  bool IsLiving() override { return true; }

  // Its object is named for its family; `Describe` sets these from the prefab.
  float health = 1;
  std::string displayName;
  const DefinitionRecord* definition = nullptr;
  Ref<Transform> headPoint;
  Ref<PetTimedEffect> appearEffect;
  Ref<PetTimedEffect> deathEffect;
  float boredDelay = 3;
  float runFactor = 0.85f;
  std::vector<PetAnimationClip> clips;
  Ref<AudioClip> moveLoopSound;
  Ref<AudioClip> attackSound;
  Ref<GameObject> soundOnAttackSource;
  Ref<AudioClip> deathSound;
  Ref<AudioClip> tapSound;
  Ref<PlayerController> owner;
  Ref<PetNetworkSync> networkSync;  // Required: its part that tells the other copies.
  PetParts parts{*this};            // The cached look-ups of its children.
  PetMotion motion;
  PetRevival revival;
  PetClipTable clipTable{clips};
  PetTargeting targeting{*this};
  PetAttack attack{*this};
  PetBoost boost{*this};
  PetFollowing following{*this};
  PetVoice voice{*this};

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  // The states; the kinds give the follow and chase states.
  virtual void InitStates();
  virtual std::shared_ptr<State> CreateFollowState() = 0;
  virtual std::shared_ptr<State> CreateChaseState() = 0;
  virtual void DisableMover();

  Ref<PetTracker> tracker;
  Ref<Collider> bodyCollider;
  Ref<Collider> childCollider;
  Ref<Transform> cachedTransform;
  Ref<NetworkView> networkView;
  bool isMine = false;

 private:
  friend class PetStates;
  friend class PetNetworkSync;
  friend class PetTargeting;

  void ReceiveDamage(int attackerId, float amount);
  void UpdateLocomotion();
  void UpdateProtection();
  void ApplyClipSpeed();
  std::string OwnedRecordName() const;
  bool IsInMultiplayer() const;
  Routine RemoteDeath();

  const PetAnimationClip* currentClip = nullptr;
  bool fixedClipSpeed = false;
  bool dying = false;
};

}  // namespace quenzo
