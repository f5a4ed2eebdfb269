#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/base/cancellation.h"
#include "engine/scene/scene.h"
#include "game/match/weapons/ray_hits_info.h"

namespace quenzo {

class BeamEffect;
class ItemPrefab;
class PlayerController;
class WeaponAmmo;
class WeaponProjectile;

// Firing the item in hand, beside the PlayerController. On the owner's device: the fire control, whether the weapon
// may fire now, the round it spends, the shot itself (a ray or a spread of pellets, a beam that pierces or bounces, a
// burst of projectiles, a sweep or strike of close combat), the charge of a weapon that fires on release, the saw that
// runs while the control is held, and the weapon's aura. The copies are told of each shot and replay it: its clip,
// sound, muzzle flash, tracers, impacts and beam. The hits themselves are `damageDealer`'s.
//
// Its sources: weapon_firing.cpp (the fire control and the muzzle flash), combat/trigger.cpp, combat/held_fire.cpp,
// combat/shots.cpp, combat/close_combat.cpp and combat/shot_replay.cpp.
class WeaponFiring : public ScriptBehaviour {
 public:
  static void Describe(Schema<WeaponFiring>& schema);

  // The local player's fire control was pressed or released.
  static inline Event<bool> LocalFiringChanged;

  // ---- The fire control (weapon_firing.cpp) ----

  bool get_FireHeld() const { return fireHeld; }
  void SetFireHeld(bool held);
  // Each frame on the owner's device, with the item in hand: follows the fire control, and ticks the weapon's aura.
  void FollowFireControl();
  // The fire control let go of, or given up (`cancel`): a held saw stops, a charge is fired or, cancelled, refunded.
  void OnTriggerReleased(bool cancel);
  // Ends the pause after a burst and the count of the burst.
  void ResetFireTimers();
  // Each frame on every device: the muzzle flash goes dark once its time is over.
  void UpdateMuzzleFlash();
  void ShowMuzzleFlash(bool on);

  // What a charge weapon's hits are multiplied by: how far its last charge came.
  float get_ChargeDamageFactor() const { return releasedCharge; }
  // How far the charge in hand has come, 0 to 1.
  float get_ChargeProgress() const { return chargeProgress; }
  float get_LastShotTime() const { return lastShotTime; }

  // ---- Shots (combat/shots.cpp, combat/close_combat.cpp) ----

  // One shot of the weapon in hand, of whatever kind it fires.
  void Fire();
  // Ends a running burst.
  void StopBurst();
  // The beam of a barrel has gone.
  void ForgetBeam(Ref<BeamEffect> beam);
  // Each physics step: a launched projectile is pushed once it is set up to fly.
  void PushLaunchedProjectile();
  // A projectile of that item from the pool, pushed off by what it holds.
  static Ref<WeaponProjectile> LaunchProjectile(Ref<ItemPrefab> item, Vector3 position, Quaternion rotation,
                                                float chargeReached);

  // ---- What the copies are shown (combat/shot_replay.cpp) ----

  // A copy's item leaves its hand: its looping animation and its swing end.
  void EndOnCopy();
  // From the owner: the shot's clip, sound and flash (of that barrel, from 1; 0 for the weapon's own).
  void ReplayShot(bool withFlash, int barrel);
  // A bullet hole or a burst where a shot struck.
  void ReceiveShotImpact(bool characterHit, Vector3 position, Quaternion rotation);

 private:
  struct NearbyTarget {
    Ref<GameObject> object;
    float sqrDistance = 0;
    float angle = 0;  // Degrees off the line of sight.
  };

  // combat/trigger.cpp
  void UpdateWeaponState();
  bool SpendRound();
  void ShootOnce();
  int AdvanceBarrel();
  void OutOfAmmoClick();
  void AuraTick(Ref<ItemPrefab> item);

  // combat/held_fire.cpp
  void UpdateCharge();
  void AdvanceCharge(WeaponAmmo& ammo);
  void ShowChargeLevel(float level);
  void PlayChargeAnimation();
  void ReleaseCharge(bool cancel);
  void OnChargeAnimationRpc(bool on);
  Routine LoopItemAnimation();
  void StartRepeatFire();
  Routine RepeatFire(CancellationToken token, float firstDelay);
  void StopRepeatFire();
  void OnRepeatFireRpc(bool on);
  void TellOthers(void (WeaponFiring::*receiver)(bool), bool on);

  // combat/shots.cpp
  Ray AimWithSpread(const ItemPrefab& weapon) const;
  int BarrelOf(const ItemPrefab& weapon) const;
  Ref<Transform> MuzzleOf(const ItemPrefab& weapon) const;
  void FireRay(Ref<ItemPrefab> weapon);
  static void LaunchTracer(int kind, Vector3 from, Vector3 towards);
  void FirePiercing(Ref<ItemPrefab> weapon);
  void FireBouncing(Ref<ItemPrefab> weapon, Ray ray);
  Routine CreateBeamSegmentRoutine(std::string beamName, Vector3 start, Vector3 direction, float length, float delay);
  void ShowPiercingBeam(float distance);
  void ShowBeamOnBarrel(int index, const Ref<Transform>& muzzle, float distance);
  Routine CreateBurstRoutine();

  // combat/close_combat.cpp
  std::vector<NearbyTarget> TargetsWithin(float radius);
  bool CastAhead(float range, RaycastHit& hit) const;
  void FireSweep(Ref<ItemPrefab> weapon);
  static float GetSwingDelay(const Ref<ItemPrefab>& weapon);
  Routine CreateAreaStrikeRoutine(Ref<ItemPrefab> weapon);
  Routine CreateDelayedStrikeRoutine(Ref<ItemPrefab> weapon);

  // combat/shot_replay.cpp
  void SendShotRpc(bool withFlash, int barrel);
  void SendImpacts(const std::vector<ShotImpact>& impacts, int barrel);
  void OnPelletHitsRpc(const std::vector<float>& packed, int barrel);
  void OnBeamRpc(float distance);
  Routine DelayedNamedEffect(std::string effectName, float delay);
  // The rotation turns up into the surface's normal.
  static void SpawnHitEffect(bool characterHit, Vector3 position, Quaternion rotation);

  Ref<PlayerController> player;

  bool fireHeld = false;
  float fireCooldown = -1;  // The pause after a burst.
  int burstCount = 0;
  float lastShotTime = 0;
  int barrelIndex = 1;                         // From 1.
  float muzzleFlashTime = 0;                   // -1 holds the flash until the fire control is released.
  std::array<Ref<BeamEffect>, 2> barrelBeams;  // A beam for each barrel.
  float areaAttackNextTime = 0;
  Ref<GameObject> launchedProjectile;  // Gets its push in the next physics step.
  bool itemAnimationLooping = false;   // On a copy: the charge's clip loops until the owner says.

  bool repeatFireRunning = false;             // A weapon that fires while the control is held runs.
  CancellationTokenSource repeatFireStopper;  // Ends it.
  float chargeProgress = 0;                   // How far a charge has come, 0 to 1.
  float releasedCharge = 0;                   // How far the released charge had come.
  float nextChargeStepTime = -1;
  bool chargeToldToOthers = false;  // The others have been told of this charge.
  bool chargeReachedFull = false;   // This charge has been full.
  int clipAmmoAtChargeStart = 0;
  int slotAtChargeStart = 0;
};

}  // namespace quenzo
