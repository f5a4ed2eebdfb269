#pragma once

#include <array>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/net/network_stream.h"
#include "engine/scene/scene.h"
#include "game/match/player/hit_kind.h"
#include "game/match/projectiles/projectile_model.h"

namespace quenzo {

class Behaviour;
class Collider;
class ItemPrefab;
class NetworkView;
class PlayerController;
class Renderer;
class Rigidbody;

// Whatever a player's weapon throws, launches or places: grenades, rockets, homing and chain shots, sticky charges,
// mines, a drone and the blasts of explosive bullets. One pooled prefab serves them all; the model it loads by number
// says which kind it is. The owner's copy flies, touches and deals the damage; the other players' copies follow it.
// What a kind and a weapon's name mean are ProjectileKinds', what a target is ProjectileTargets'; beside it,
// ProjectileLateJoiners tells a player who joins later how it was set up.
class WeaponProjectile : public ScriptBehaviour, public StreamObserver {
 public:
  friend class ProjectileLateJoiners;

  static constexpr char kModelFolder[] = "projectiles/models/";
  static constexpr char kEffectFolder[] = "effects/";
  static constexpr char kLayer[] = "Projectile";
  static constexpr Vector3 kParkingPoint = {0, -10000, 0};
  // Contacts with these never count: the map's invisible walls and the sensors.
  static constexpr char kBarrierName[] = "Barrier";
  static constexpr char kSensorName[] = "Sensor";
  static constexpr char kBonusZoneTag[] = "BonusZone";
  static constexpr char kEnemyZoneTag[] = "EnemyZone";
  static constexpr char kSensorLayer[] = "Sensor";

  static void Describe(Schema<WeaponProjectile>& schema);

  void Launch(const std::string& weaponName, float pushRadius, float chargeReached);
  void AnnounceOwner(int viewId);
  float GetLaunchForce() const;  // 0 without a model.
  void Throw();
  void Detonate();
  void ShowModel(int number);
  int get_ModelId() const { return modelId; }
  Routine ExplodeRoutine(Ref<Collider> struck);
  Routine HitRoutine(Ref<Collider> struck);
  float GetFalloff(Vector3 point) const;
  // The marking hit: the struck enemy player, or else the nearest one within the blast.
  void AfflictNearestEnemy(const Ref<Transform>& struck);
  // The tagging hit of the peaceful map: the struck player, or else the nearest other one within the blast.
  void TagNearestPlayer(const Ref<Transform>& struck);

  // Set by the player for a thrown gadget, from its catalogue record.
  float hitDamage = 0;
  float splashDamage = 0;
  std::function<void()> onExplode;  // Called once, as the explosion starts.

  Ref<ProjectileModel> model;
  bool isActive = false;
  std::string effectName;
  std::string weaponName;
  float blastRadius = 0;
  float pushRadius = 0;
  float pushStrengthOthers = 0;
  float pushStrengthOwn = 0;
  float charge = 1;  // How far the shot was charged, 0 to 1; it multiplies the damage.
  bool isMine = true;
  Ref<ItemPrefab> weapon;
  std::map<std::string, Ref<ProjectileModel>> loadedModels;
  bool hasExploded = false;
  Ref<PlayerController> owner;
  Vector3 networkPosition = {0, -1000, 0};
  bool firstSync = true;
  float nextActionTime = 0;
  int bounceCount = 0;
  int bounceFactorIndex = 0;
  float chainTimer = 1;
  float chainInterval = 1;
  Ref<Transform> chainTarget;
  Ref<Transform> nextChainTarget;
  Ref<Transform> homingTarget;
  Ref<Transform> stuckTo;
  Vector3 stuckToPosition;
  bool isDeployed = false;
  int modelId = 0;
  Vector3 hoverAnchor;
  bool isStuckToPlayer = false;

 private:
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnCollisionEnter(const Collision& collision) override;
  void OnTriggerEnter(Ref<Collider> other) override;
  void OnSerializeView(NetworkStream& stream, const MessageInfo& info) override;
  // Whether the call being handled comes from the projectile's owner, who alone decides what its copies do.
  bool IsFromOwner() const;

  // Set-up.
  void ResolveOwner();
  void Configure(const std::string& name, float radius, float x, float y, float z, float chargeReached);
  void ConfigureDefault(const std::string& name, float radius, float x, float y, float z);
  void ComputeLaunchedDamage();
  Routine LoadModelRoutine(int number);
  Routine SetupRoutine();
  void Activate();
  // Leaves the hand, and starts the fuse and the kind's timers.
  void BeginFlight();
  Routine ActivateRoutine();
  void DeployDrone();
  void DeployMine();
  void PopUp();
  void ReturnToPool();
  void ResetState();
  ProjectileKind Kind() const;

  // Flight.
  void FollowNetworkPosition();
  void ApplyDroneField();
  void SteerToAimPoint();
  void HomeOnTarget();
  void UpdateChain();
  bool SurfaceMoved() const;
  void UpdateStickyCharge();
  void UpdateZapper();
  void UpdateDrone();
  void UpdateMine();
  void HitInRange(HitKind kind, float amount);

  // Contacts.
  bool ShouldIgnoreContact(const Ref<GameObject>& object) const;
  void Stick(const Collision& collision);
  void HandleHit(const Ref<Collider>& struck);
  void ShowStuck();
  void SetStuckPosition(float x, float y, float z);
  void SendStuckPosition();
  void StickToPlayer(Ref<PlayerController> player);
  void StickToPlayerById(int id, float x, float y, float z);

  // Hits.
  void ApplyDamageTo(const Ref<Transform>& target, bool headShot);
  void ExplodeAt(const std::string& name, float x, float y, float z);
  void PlayBlast(const std::string& name);
  void ShowEffect(const std::string& name);
  void SendEffect();

  Ref<NetworkView> networkView;
  Ref<Transform> cachedTransform;
  Ref<Rigidbody> body;
};

}  // namespace quenzo
