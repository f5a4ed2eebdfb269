#pragma once

#include <array>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/net/lan/local_network.h"
#include "engine/net/network_stream.h"
#include "engine/net/rooms/room_listener.h"
#include "engine/scene/scene.h"
#include "game/match/player/hit_kind.h"

namespace quenzo {

class Behaviour;
class Collider;
class ItemPrefab;
class NetworkView;
class PlayerController;
class Renderer;
class Rigidbody;

// What a projectile does. Model 100 + N of projectiles/models is of kind N.
// clang-format off
QUENZO_ENUM(ProjectileKind,
            None = -1,  // No model yet.
            Rocket = 0,
            Plasma = 1,
            Bolt = 2,
            Bouncing = 3,  // Bounces off what it hits; bursts on a special target.
            Guided = 4,    // Steers to the thrower's aim.
            Grenade = 5,
            Dart = 6,      // Steers to the thrower's aim.
            Ghost = 7,     // Passes through walls.
            Shell = 8,
            Chain = 9,     // Leaps from enemy to enemy, each hit worth less.
            Homing = 10,
            Sticky = 11,   // Sticks where it lands.
            Skewer = 12,
            Orb = 13,      // Grows with the charge.
            Pylon = 14,    // Sticks where it lands and zaps; never a head shot.
            BulletBlast = 15,  // The blast of an explosive bullet.
            Vortex = 16,   // Passes through all it meets, and pulls.
            Gas = 17,      // Leaves a cloud that hurts a while.
            Tripwire = 18,
            Napalm = 19,   // Leaves a pool of fire that hurts a while.
            Drone = 20,    // Hovers and slows the enemies near it.
            Mine = 21,
            Curse = 22,    // Marks the nearest enemy.
            Hopper = 23,   // A floor mine that pops up.
            Critter = 24,  // Homes on its target, keeping level.
            Storm = 25);   // Leaves a cloud that hurts and slows a while.
// clang-format on

// The settings of one kind of projectile, on the root of its model. Data only.
class ProjectileModel : public ScriptBehaviour {
 public:
  static void Describe(Schema<ProjectileModel>& schema);

  ProjectileKind kind = ProjectileKind::Rocket;
  int weaponId = 1;  // 10 tags players on the peaceful map.
  HitKind hitKind = HitKind::Explosion;
  float fuseTime = 7;
  float launchForce = 190;
  Ref<GameObject> flightVisual;
  Ref<Renderer> flightRenderer;
  Ref<Behaviour> deployEffect;
  Ref<GameObject> deployObject;
  Vector3 colliderSize = {0.15f, 0.15f, 0.75f};
  Vector3 colliderCenter;
  float speed = 15;
  float range = 5;
  float interval = 1;
  float damageFactor = 0.2f;
  Ref<GameObject> stuckVisual;
  int maxBounces = 2;
  float chainRange = 5;
  float chargeScaleMin = 0.7f;
  float chargeScaleMax = 1.2f;
};

// Whatever a player's weapon throws, launches or places: grenades, rockets, homing and chain shots, sticky charges,
// mines, a drone and the blasts of explosive bullets. One pooled prefab serves them all; the model it loads by number
// says which kind it is. The owner's copy flies, touches and deals the damage (projectile_flight.cpp,
// projectile_hits.cpp); the other players' copies follow it.
class WeaponProjectile : public ScriptBehaviour, public StreamObserver, public RoomListener, public LanListener {
 public:
  static constexpr char kLaunchMarker[] = "Weapon";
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

  // Area kinds hurt all within the blast; direct kinds only what they hit.
  static bool IsAreaKind(ProjectileKind kind);
  static bool IsHeavyKind(ProjectileKind kind);
  static bool IsHeldThrowable(const std::string& weaponName) {
    return weaponName.find(kLaunchMarker) == weaponName.npos;
  }
  // Names that may be loaded as a weapon: letters, digits and underscores, of a weapon that exists.
  static bool IsKnownWeaponName(const std::string& weaponName);
  // A launched weapon's direct damage: its value at the player's tier while the tier is one of its levels.
  static float LaunchedHitDamage(const std::vector<float>& levels, int tier);
  static bool IsTargetGone(const Ref<Transform>& target);
  static bool IsDamageable(const Ref<GameObject>& object);
  static bool IsWithinRange(Vector3 point, Vector3 centre, float range) {
    return (point - centre).sqrMagnitude() < range * range;
  }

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
  // A player who joins while the projectile is out is told how it was set up, and that it was thrown.
  void OnPlayerJoined(NetworkPlayer player) override;
  void OnPlayerConnected(NetworkPlayer player) override;
  void SendStateTo(NetworkPlayer player);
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
  Ref<Transform> FindTarget(const Ref<Transform>& skipped, float range, float maxAngle) const;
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
  Ref<PlayerController> NearestPlayer(const Ref<PlayerController>& local, bool enemiesOnly) const;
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
