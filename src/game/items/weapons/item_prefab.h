#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/base/ordered_map.h"
#include "engine/scene/scene.h"
#include "game/match/player/status_hit_kind.h"

namespace quenzo {

class Animation;
class AudioClip;
class ItemModelData;
class ItemModelOverride;
class PlayerController;

// Everything that the game knows about one thing held in the hands: how it fires, what it deals, how it is shown, and
// the state of the copy in hand. What is seen and heard is a companion prefab, attached on first use. README.md here
// shows the objects of both; weapon_names.h names their parts and clips.
class ItemPrefab : public ScriptBehaviour {
 public:
  static constexpr int kTierCount = 6;

  static void Describe(Schema<ItemPrefab>& schema);

  // The sprite name and the term of each feature of tables/item_features.yaml, by its number.
  static const OrderedMap<int, std::pair<std::string, std::string>>& statInfo();

  // The companion. Without one, every getter answers an empty reference.
  Ref<ItemModelData> get_Data();
  void LoadData();
  void AttachData(const Ref<GameObject>& dataTemplate);
  void DestroyData();
  void SetOverrideActive(bool show);
  Ref<GameObject> get_OverrideObject() const { return overrideObject; }
  Ref<GameObject> get_AnimationHost();                   // Has the Animation and an AudioSource.
  Ref<Transform> get_LeftShoulder();                     // The left shoulder, turned with its arm.
  Ref<Transform> get_RightShoulder();                    // The right one.
  Ref<Transform> get_RightPalm();                        // The right palm.
  Ref<GameObject> get_TintPart();                        // The weapon itself; its parent draws the arms.
  std::vector<Ref<GameObject>> GetDataComponentValue();  // The effect objects that its clips switch on.

  Ref<AudioClip> get_ShotSound();
  Ref<AudioClip> get_ReloadSound();
  Ref<AudioClip> get_EmptyClipSound();
  Ref<AudioClip> get_LoopSound();           // While charging.
  Ref<AudioClip> get_ChargeReleaseSound();  // Also ends a held swing.
  Ref<AudioClip> get_ZoomInSound();
  Ref<AudioClip> get_ZoomOutSound();

  // Strength by player tier. The server's tables replace the authored ones.
  const std::vector<float>& GetStoredLevels();  // Damage.
  const std::vector<float>& GetTierValues();    // The rating that menus show and sort by.
  float GetLevelFactor();                       // The rating at the player's tier.
  int GetTopTierValue();
  int GetMobilityPercent() const;
  int GetProjectileDamage() const;

  int get_ClipSize() const { return clipSize; }
  int GetScaledStartAmmo() const;
  int GetScaledMaxAmmo() const;
  bool IsAllowedInMode(int mode) const;

  void AddRecoil();
  void RelaxSpread();
  void InitShotAnimation();

  // Upkeep of another player's weapon.
  void PlayRemoteIdleAnimation();
  void SyncRemoteVisibility();

  std::string GetLocalizedName() const;
  std::string GetLocalizedNameAlt() const;

  // What it is, and where it may be used.
  std::string nameTerm;
  int weaponCategory = 1;                 // The loadout slot, from 1; see WeaponCategory.
  int weaponId = 0;                       // Sent with damage.
  int requiredTier = 0;                   // Above 100: never loaded.
  std::vector<int> allowedModes;          // Loadout sets besides 0.
  std::string equipTag = "Weapon1";       // The prefab that other players show if they lack this one.
  bool excludedFromSavedLoadout = false;  // Found in levels, never bought.
  bool excludedFromTally = false;         // Carried, not fired: no trigger, no zoom, no count of deaths.
  int dropWeight = 1;                     // Its share of random drops.

  // Damage.
  std::vector<float> levelValues = {1, 1.4f, 1.8f, 2.2f, 2.6f, 3};
  std::vector<float> tierValues = {10, 14, 18, 22, 26, 30};
  bool useStoredLevels = false;  // Both tables stop rising at the item's stored upgrade level.
  bool fixedDamage = false;      // Always levelValues[0].
  int critChance = 0;            // Percent.
  float critMultiplier = 2;
  bool drainsHealth = false;  // The shooter regains `drainFactor` of the damage dealt.
  float drainFactor = 0;
  bool protectsHolder = false;  // While held, its holder takes `heldDamageFactor` times the damage.
  float heldDamageFactor = 1;

  // Ammunition.
  int clipSize = 12;
  int startAmmo = 24;
  int maxAmmo = 84;
  int pickupAmmo = 10;
  bool treatedAsGun = false;  // Single shots from one pool: reloads by itself and shows no flash.

  // The shot routine: the first of these that is set, else a ray.
  bool isBurstLauncher = false;      // Launches projectiles.
  bool firesBouncingBeam = false;    // A beam that bounces.
  bool firesBeamThroughAll = false;  // A beam through every target.
  bool isEvenSweep = false;          // A sweep of even damage.
  bool isFadingSweep = false;        // A sweep that weakens with distance.
  bool isSplashSweep = false;        // A sweep and a splash ring.
  bool isBlastWeapon = false;        // A delayed strike on everything within `falloffRange`.
  bool isProjectileWeapon = false;   // Despite the name, a melee swing: no ammunition, muzzle or projectile.

  // The trigger. The rate of fire is the length of the shot clip.
  bool chargeReleaseOnTrigger = false;  // Strikes over and over while held, like a saw.
  bool hasBurstLimit = false;
  int burstLimit = 3;
  float burstPause = 1;
  bool isChargeWeapon = false;
  bool delayedCharge = false;  // The charge clip loops.
  int chargeSteps = 25;
  float fullChargeTime = 2;
  bool cloaksWhileCharged = false;
  float throwWindUp = 0.4f;

  // Rays and beams.
  int tracerEffectId = 0;
  bool isScatterWeapon = false;
  int pelletCount = 15;
  bool isLongRange = false;  // Reaches 250 m, and a projectile explodes where it hits.
  bool alternatesMuzzle = false;
  std::vector<Ref<Transform>> muzzlePoints;
  std::string piercingEffectName = "beam_blue";
  int pierceCount = 1;  // The segments of a bouncing beam.

  // Spread, in interface units.
  Vector2 spreadScale;
  float currentSpread = 1;
  float spreadPerShot = 0.5f;
  float spreadMaxExtra = 4;
  float spreadBase = 0.2f;
  float spreadRecovery = 0.2f;

  // Sweeps and strikes.
  float closeRange = 3;
  float closeAngle = 50;  // Degrees to either side.
  float closeSplashRange = 2.5f;
  float closeSplashFactor = 0.1f;
  float closeBonusRange = 2.5f;  // A squared distance.
  float closeBonusFactor = 0.1f;
  float falloffRange = 5;
  float animTiming = 0.57f;  // The share of the shot clip after which a strike lands.

  // An aura that hurts whoever is near, every `hitEffectDuration` seconds.
  bool hasAreaAttack = false;
  float areaRadius = 0;
  float areaDamageFactor = 0;

  // Projectiles.
  int burstShotCount = 1;
  float burstInterval = 0.2f;
  int projectileTimer = 0;               // The number of the projectile's model.
  std::string weaponName = "explosion";  // The effect of its blast; if empty, the item's own name.
  int projectileDamage = 50;             // Handed to lingering area effects.
  float blastRadius = 5;                 // The blast's radius.
  float explosionDamage = 6;             // Despite the name, how far the blast pushes.
  float blastPushOnOthers = 90;          // The push on others.
  float blastPushOnShooter = 133.4f;     // The push on the shooter.
  Vector2 projectileSpread = {-15, 15};
  bool projectileUsesGravity = false;

  // What else a hit does.
  bool appliesHitEffect = false;  // Slows the target.
  float hitEffectStrength = 0;    // A factor on its speed.
  float hitEffectDuration = 0;
  bool appliesStatusEffect = false;
  StatusHitKind statusEffectKind = StatusHitKind::Poison;
  float statusEffectFactor = 0.1f;
  int statusEffectTicks = 3;
  float statusEffectInterval = 2;
  bool announcesHits = false;  // On the peaceful maps, with `hitEventTerm` between the two names.
  std::string hitEventTerm;

  // In the hands.
  Vector3 holdOffset = {0.35f, -0.25f, 0.6f};
  float mobility = 1;              // The factor of the holder's speed.
  bool showsTrainingHint = false;  // Has a scope.
  float zoomFieldOfView = 75;
  int scopePictureId = 0;
  std::vector<Ref<GameObject>> partObjects;

  // In menus.
  float previewScale = 150;
  Vector3 previewPosition;
  Vector3 previewRotation;
  float statBarMax = 0;
  int fireRate = 0;           // Shots a minute.
  std::vector<int> features;  // Keys of statInfo.
  int zoomMagnification = 0;  // The magnification, shown before the zoom feature.

  // The state of one copy.
  Ref<ItemModelData> data;
  Ref<GameObject> overrideObject;
  Ref<ItemModelOverride> overrideRecord;
  bool useOverride = false;
  Ref<Transform> firstModelChild;  // Where projectiles start.
  Ref<PlayerController> holderController;
  // The model's own animation, which a remote holder's idle clip plays on, kept with the model it was found on.
  Ref<GameObject> idleAnimationRoot;
  Ref<Animation> idleAnimation;
  float shotAnimLength = 0;
  float timeSinceShot = 1000;

 private:
  void Start() override;
  void Update() override;

  std::string ItemName() const;
  void AttachOverride();
  std::vector<float> CapAtStoredLevel(const std::vector<float>& source, size_t length) const;

  std::vector<float> levelValuesCache;
  std::vector<float> tierValuesCache;
};

}  // namespace quenzo
