#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/ordered_map.h"
#include "engine/scene/scene.h"
#include "game/match/player/damageable.h"
#include "game/match/player/killer_details.h"
#include "game/match/player/player_conditions.h"
#include "game/match/player/player_tallies.h"

namespace quenzo {

class AudioClip;
class AudioSource;
class Camera;
struct CatalogueRecord;
class DeployableCarrier;
class Cloak;
class DamageDealer;
class DamageIntake;
class FlagCarrier;
class Gadget;
class GrenadeThrower;
class HeldItem;
class ItemManager;
class ItemPrefab;
class Jetpack;
class KillCredit;
class LegacyTransformSync;
class MatchAnnouncer;
class MatchHud;
class MatchNetworkPlayer;
class MatchTimer;
class MessageFeed;
class NameTag;
class NetworkPlayerLink;
class NetworkIdentity;
class NetworkView;
class ParticleSystem;
class PetBehaviour;
class PetKeeper;
class PlayerArmouryLink;
class PlayerBalance;
class PlayerCues;
class PlayerLateJoiners;
class PlayerPickups;
class PlayerRewind;
class PlayerDeath;
class PlayerEffects;
class PlayerGadgets;
class PlayerSkin;
class PlayerMenus;
class PlayerMounts;
class PlayerRespawn;
class PlayerStatuses;
class PlayerAppearance;
class PlayerStateSync;
class PlayerVitals;
class ScreenFlash;
class WeaponAmmo;
class WeaponChange;
class WeaponFiring;
class WeaponReload;
class WeaponScope;

// A player in a match: the local one, or this device's copy of another. It sits on the child of the body that pitches
// with the view, and its only children are the models of held items.
//
// The owner ("local authority") reads input, takes damage and tells the others by remote calls; a copy only shows what
// arrives. This keeps what the rest of the player shares: the session, whether he is dead, the body's parts, the side,
// the tallies and what a late joiner is told. What has a job of its own (the item in hand, its firing, health and
// armour, the hits taken and dealt, the death and the screen's flash, the credit of a kill, the respawn, the link to
// the network player, the balance, the throw, the carried deployable, the scope, the mounts, the pickups, the rewind,
// what late joiners are told ...) is a part beside it on the same object, reached through the references under "The
// parts beside this one".
class PlayerController : public ScriptBehaviour {
 public:
  static constexpr std::string_view kPrefab = "match/player";
  static constexpr std::string_view kPlayerTag = "Player";
  // In `Storage`.
  static constexpr char kTotalWinsKey[] = "wins.total";
  // Slots beyond the loadout.
  static constexpr int kThrowSlot = 1000;
  static constexpr int kCarryingSlot = 1001;  // A deployable that is being placed.
  // Drawn by the weapon camera only.
  static constexpr int kHeldItemLayer = 9;
  static constexpr float kWeaponFieldOfView = 75;
  // Above the body's origin, which is at its middle.
  static constexpr float kEyeHeight = 0.7f;
  static constexpr float kNameHeight = 1.08f;

  static void Describe(Schema<PlayerController>& schema);

  static inline Event<> LocalPlayerStarted;
  // With the seconds that the player lasted.
  static inline Event<float> LocalPlayerDestroyed;
  static inline Event<> TrainingPaused;

  // ---- Session and parts ----

  bool IsLocalAuthority() const { return !isMultiplayer || isMine; }
  bool IsLocalOnline() const { return isMultiplayer && isMine; }
  // The player of this device during a match; null outside one. Every part of the game reaches him so.
  static Ref<PlayerController> Local();
  // Made the player of this device by his spawn and his own set-up, and by tests that stand one up.
  static void SetLocal(Ref<PlayerController> player);
  // One shot on the player's own source, if sound is on and there is a clip.
  void PlaySound(const Ref<AudioClip>& clip);
  // In a networked match: whether the remote call being handled was sent by this player's owner.
  bool IsCalledByOwner() const;

  Ref<ItemManager> get_ItemManager() const { return itemManager; }
  void set_ItemManager(Ref<ItemManager> value) { itemManager = std::move(value); }
  Ref<NetworkView> get_NetworkView() const { return networkView; }
  bool get_HadPremiumAtSpawn() const { return hadPremiumAtSpawn; }
  void set_HadPremiumAtSpawn(bool value) { hadPremiumAtSpawn = value; }

  static void SetLayerRecursively(const Ref<GameObject>& root, int layer);
  static void ForEachChildApply(const Ref<GameObject>& root, const std::function<void(Ref<Transform>)>& action);
  static int GetScreenLabelFontSize();
  static int HitLayerMask();
  static int GetLocalTier();
  static std::string FormatMinutesSeconds(float seconds);
  // Always, but in the last-standing mode only while its round runs.
  bool IsRoundRunning() const;
  static int get_HudSlotCount() { return 9; }
  // A full clip and the starting reserve.
  static void FillAmmo(WeaponAmmo& ammo);

  // The `GameMode` of the match being played, free-for-all offline.
  static int MatchMode();
  bool isMultiplayer = false;
  bool viaRoomService = false;  // In a room of the room service rather than on the local network.
  bool isMine = false;          // False offline too: ask IsLocalAuthority.
  bool sessionTeamMode = false;
  bool sessionScorePenaltyMode = false;  // Co-op, where a death costs points.
  bool sessionLastStanding = false;      // Last player standing.
  bool sessionIsArena = false;
  bool onTryOutRange = false;  // Trying a weapon from the armoury.
  bool sceneIsPeaceful = false;
  bool hadPremiumAtSpawn = false;
  int tallyTier = 0;  // The tier at spawn counted from 1: the weapon tallies count under it.
  float totalPlayTime = 0;
  float singlePlayerTime = 0;
  float lastStandingPlayTime = 0;
  bool soloPlayCounted = false;
  // From the death sequence to the respawn, on the owner's device; a copy takes it from its owner's stream. Only the
  // death, the respawn and the revive, and the two streams that carry it, set it.
  bool get_IsDead() const { return isDead; }

  Ref<Transform> myTransform;  // The body's root, not this component's transform.
  Ref<Transform> itemHolder;   // Pitches with the view, and holds the item's model.
  Ref<Camera> playerCamera;
  Ref<Camera> weaponCamera;
  Ref<AudioSource> audioSource;
  Ref<PlayerAppearance> appearance;
  Ref<GameObject> mountRoot;         // The player's own figure, which a mount or the ride replaces.
  Ref<IDamageable> damageComponent;  // On the body; the attacker of every hit that this player deals.
  Ref<NetworkIdentity> networkIdentity;
  Ref<NetworkView> networkView;  // Serves both transports.
  int ownerViewId = 0;
  Ref<PlayerStateSync> stateSync;
  Ref<MatchAnnouncer> announcer;
  Ref<ItemManager> itemManager;
  Ref<MatchTimer> lastStandingTimer;  // In the last-standing mode only.
  // The parts beside this one.
  Ref<MessageFeed> feed;
  Ref<FlagCarrier> flagCarrier;
  Ref<PetKeeper> petKeeper;
  Ref<PlayerMenus> menus;
  Ref<PlayerStatuses> statuses;
  Ref<Jetpack> jetpack;
  Ref<Cloak> cloak;
  Ref<PlayerMounts> mounts;
  Ref<PlayerEffects> effects;
  Ref<PlayerGadgets> gadgets;
  Ref<PlayerSkin> skin;
  Ref<NameTag> nameTag;
  Ref<NetworkPlayerLink> networkLink;
  Ref<PlayerBalance> balance;
  Ref<GrenadeThrower> thrower;
  Ref<DeployableCarrier> carrier;
  Ref<WeaponScope> scope;
  Ref<PlayerVitals> vitals;
  Ref<DamageIntake> damageIntake;
  Ref<DamageDealer> damageDealer;
  Ref<WeaponReload> reload;
  Ref<WeaponChange> weaponChange;
  Ref<HeldItem> heldItem;
  Ref<PlayerRespawn> respawn;
  Ref<PlayerDeath> death;
  Ref<ScreenFlash> screenFlash;
  Ref<WeaponFiring> weaponFiring;
  Ref<KillCredit> killCredit;
  Ref<PlayerPickups> pickups;
  Ref<PlayerArmouryLink> armouryLink;
  Ref<PlayerRewind> rewind;
  Ref<PlayerLateJoiners> lateJoiners;
  Ref<PlayerCues> cues;

  // ---- Team ----

  // 1 or 2; 0 for none.
  int get_Team() const { return team; }
  // Recolours the name over the head.
  void set_Team(int value);

  // ---- Scores and tallies ----

  void SaveWeaponTallies();
  void CheckPlayTimeGoal();
  void OnMatchTimeUp();

  PlayerTallies tallies;
  bool thrownByBlast = false;  // Into the air, until he lands again.

  // ---- What the menus leave to the player ----

  void OnAppSuspendChanged(bool suspended);
  void DisablePlayer();

  Ref<MatchHud> hud;

  bool throwHintPending = true;

  // ---- Flourishes and notices (player_controller.cpp) ----

  // A flourish of `match/player_effects/` on the body, for two seconds.
  void AttachNamedEffect(const std::string& effectName);

  // The local player has broken another's walker while on the flying mount.
  Event<> WalkerBrokenFromTheAir;

  // ---- Small services, for the HUD and creatures ----

  void FeedMessageRpc(std::string text);
  void AliveAgainRpc();
  // What is under the crosshair; failing that, a point on its ray a little beyond the target.
  Vector3 GetAimPoint(Vector3 target);
  void BindHudSources();

 private:
  friend class PlayerDeath;
  friend class PlayerRespawn;
  friend class PlayerStateSync;
  friend class LegacyTransformSync;
  // Tests stand a player dead without a match around him.
  friend struct PlayerDeathForTests;
  void set_IsDead(bool value) { isDead = value; }
  bool isDead = false;
  int team = 0;

  bool leavePenaltyPending = false;

  // What is under the crosshair, looked up now and then.
  Vector3 aimPoint;
  Ray aimRay;
  float aimRefreshCountdown = -1;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  Routine SetUp();
  void JoinMatch();
  void SetUpLocalInterface();
  void SetUpLoadout();
  void RestoreAfterRejoin();
  void ApplyWornEffects();
  void LeaveMatchLists();
  void TearDownLocalInterface();
  void SaveBestCoopScore();

  void Update() override;
  void LateUpdate() override;
  void FixedUpdate() override;
  void UpdateLocalStatus();
  void UpdateGadgetsAndAuras();
  void UpdateSpawnProtection();
  void CountSoloPlay();
  void StoreSnapshot();

  void RefreshTeam();

  void OnApplicationPause(bool paused) override { OnAppSuspendChanged(paused); }

  static float SecondsLeftInMatch();
};

}  // namespace quenzo
