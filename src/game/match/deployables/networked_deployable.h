#pragma once

#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "engine/net/network_player.h"
#include "engine/scene/scene.h"
#include "game/match/deployables/deployable_aim.h"
#include "game/match/player/damageable.h"

namespace quenzo {

enum class HitKind;

class Animation;
class AudioClip;
class AudioSource;
class BoxCollider;
class DeployablePoseStream;
class Material;
class NetworkView;
class Renderer;
class Rigidbody;
class TextMesh;
struct CatalogueRecord;

// What a deployable is, as content gives it.
QUENZO_ENUM(DeployableKind, Device = 0, ShieldWall = 1);  // A shield wall stops shots, and its loss is announced.

// A turret or other device that a player carries in a match, sets down and leaves behind. Every client has a copy of
// each; the owner's copy decides what it aims at, what its health is and when it goes, and tells the others.
// Offline it is the player's own and nobody else's. Beside it, `DeployablePoseStream` streams where it stands and
// `DeployableLateJoiners` tells a player who joins later what it is. What it aims at is its `aim`, a DeployableAim.
class NetworkedDeployable : public ScriptBehaviour, public IDamageable {
 public:
  static void Describe(Schema<NetworkedDeployable>& schema);

  // The deploy and destruction clips of `deployAnimation`.
  static constexpr char kDeployClip[] = "Deploy";
  static constexpr char kExplodeClip[] = "Explode";
  static constexpr char kBreakClip[] = "Break";
  // The scene trigger that wrecks any deployable that falls into it.
  static constexpr char kKillTriggerName[] = "DeployableKillZone";
  static constexpr char kTag[] = "Deployable";

  // ---- Life, placement and looks ----

  // The player puts it down: it falls, and settles after a while.
  virtual void Place();
  // On the local network, the creator names its own network view, by which every copy finds its owner.
  void SendOwnerViewId(int viewId);
  // Where creatures aim.
  Vector3 AimPoint() const;
  // Tells a newcomer what it cannot learn from the buffered calls.
  virtual void SendStateTo(NetworkPlayer player);

  // ---- Damage and destruction ----

  using IDamageable::ApplyDamage;
  void ApplyDamage(Ref<IDamageable> attacker, HitKind hitKind, int weaponId, const std::string& weaponName,
                   int attackerId, float amount) override;
  bool CanBeHitBy(Ref<PlayerController> attacker) override;
  bool IsDead() override { return life.destroyed; }
  bool IsLiving() override { return false; }
  // What creatures deal.
  void TakeDamage(int attackerId, float amount);
  // Takes it down without an explosion and without credit, on every copy.
  void Dismantle();
  void Die(bool explode);
  void RestartDamageFlash();

  // ---- Targets ----

  // Hurts what it hit in the name of the local player; false when that could not be.
  bool DamageTarget(const Ref<GameObject>& object);
  void FireRemote();

  bool IsOperational() const { return life.operational; }
  DeployableKind get_Kind() const { return kind; }
  bool get_AcceptsEffects() const { return acceptsEffects; }
  // Called when it is destroyed with an explosion.
  void set_OnDestroyed(std::function<void()> callback) { onDestroyed = std::move(callback); }

  // Where it is in its life; the owner's copy decides it and tells the others. Only the deployable changes it.
  struct Life {
    bool placed = false;
    bool operational = false;
    bool destroyed = false;
    int level = 0;  // Of the item's upgrade chain, 0 for the base item.
    float health = 10000000;
    float maxHealth = 10000000;
  };

  // Whose it is; found by the deployable itself from the owner's network view, or offline the local player.
  struct Ownership {
    Ref<GameObject> ownerObject;  // The owner's network player, or offline the local player's body.
    Ref<PlayerController> owner;
    bool hostile = false;  // To the local player.
    bool isMine = false;   // Networked only.
    bool attachedToOwner = false;
    std::string itemTag;  // Of the base item, on the owner's copy.
  };

  const Life& get_Life() const { return life; }
  const Ownership& get_Ownership() const { return ownership; }

 protected:
  // How it fights and lasts. Set by content.
  DeployableKind kind = DeployableKind::Device;
  float damage = 1;  // Of a shot.
  float strength = 30;
  float offlineHealth = 18;
  float range = 30;  // How far it sees a target.
  float fireInterval = 0.1f;
  float searchInterval = 0.5f;
  float removeDelay = 2;       // Seconds from its destruction to its removal.
  bool solid = false;          // Stays solid once placed; its own side walks through it.
  bool acceptsEffects = true;  // Status hits reach it.
  bool checkOverlapWithSphere = true;

  // Its parts, looks and sounds. Set by content.
  Ref<Renderer> bodyRenderer;
  Ref<GameObject> explosionObject;
  Ref<GameObject> enemyMarker;
  Ref<Transform> healthBar;
  Ref<Transform> placementProbe;  // With a sphere collider, whose radius must be free of anything.
  Ref<Transform> groundProbe;
  Ref<TextMesh> ownerLabel;
  Ref<Material> previewMaterial;
  Ref<Animation> deployAnimation;
  bool useHostileMaterials = false;
  std::vector<Ref<Material>> hostileMaterials;
  Ref<GameObject> soundObject;
  Ref<GameObject> placedObject;
  Ref<AudioClip> placeClip;
  Ref<AudioClip> explodeClip;
  Ref<AudioClip> breakClip;
  Ref<AudioClip> hitClip;
  Ref<DeployablePoseStream> poseStream;

  DeployableAim aim;
  Ref<Rigidbody> body;
  Ref<AudioSource> audioSource;

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;
  void OnTriggerEnter(Ref<Collider> other) override;

  virtual Routine CreateSearchRoutine();
  virtual void UpdateWhenDestroyed() {}
  virtual void UpdateWithoutTarget() { TickSearch(); }
  virtual void UpdateWithTarget() {}
  virtual void UpdateActive();
  virtual void ApplyRecord(const CatalogueRecord& record);
  virtual void Fire() {}

  bool Networked() const;
  bool IsAuthority() const;  // Offline, or the owner's copy.
  bool FromOwner() const;
  Ref<NetworkView> View() const { return networkView; }
  void TickSearch();
  // Calls what was to be called on its destruction, if anything.
  void AnnounceDestroyed() {
    if (onDestroyed) onDestroyed();
  }

 private:
  void SetLevel(int value);
  void OnPlaced();
  void SetOwnerByViewId(int viewId);
  void FindOwner();
  void AttachToOwner();
  void Register();
  void PreviewPlacement();
  void ApplyMaterials();
  void UpdateHostile();
  void UpdateLabelColour();
  void Settle();
  void Remove();
  int OwnLevel() const;

  void ApplyDamageCore(int attackerId, float amount);
  void ReceiveDamage(bool playHitSound, int attackerId, float amount);
  void RpcDamage(float amount, bool playHitSound, int attackerId);
  void SyncHealth(float value);
  void DieRemote(bool explode);
  void DieQuietly();
  void KilledBy(int attackerId);
  Routine DamageFlash();

  // How the owner's label and the body are drawn.
  struct Looks {
    // Of the owner's label: white for nobody's side, blue for the local player's own side, red for the other.
    enum LabelColour : int { kNeutral = 0, kOwnSide = 1, kOtherSide = 2 };
    LabelColour labelColour = kNeutral;
    bool labelNameSet = false;
    std::vector<Ref<Material>> initialMaterials;
    bool appliedHostile = false;
  };

  // Tests stand a copy at a moment of its life without a match around it.
  friend struct DeployableStateForTests;

  Life life;
  Ownership ownership;
  Looks looks;
  Ref<BoxCollider> boxCollider;
  Vector3 restPosition{0, std::numeric_limits<float>::max(), 0};
  std::function<void()> onDestroyed;
  Ref<NetworkView> networkView;
  bool registeredAsTarget = false;  // In `targetObjects` rather than `networkObjects`.
  bool listed = false;
};

}  // namespace quenzo
