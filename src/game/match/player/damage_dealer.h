#pragma once

#include <string>
#include <vector>

#include "engine/scene/scene.h"
#include "game/match/player/player_conditions.h"
#include "game/match/weapons/ray_hits_info.h"

namespace quenzo {

enum class HitKind;

class IDamageable;
class ItemPrefab;
class PlayerController;

// The hits that a player deals, beside his PlayerController; all of it runs on the shooter's device. A shot, swing or
// blast that reached an object becomes damage here: who may be hit, whether a head shot stands, how hard (the
// weapon's level at the player's tier, what he wears, an ally's damage aura, the charge, a critical roll), and what
// else the hit does (a slow-down, a status effect whose ticks this part deals until they run out). The damage itself
// goes to the target's `IDamageable`, which for a player is his `damageIntake`.
class DamageDealer : public ScriptBehaviour {
 public:
  static void Describe(Schema<DamageDealer>& schema);

  // The hits of a ray, once for each victim. A raw collection passes through walls.
  RayHitsInfo CollectRayHits(Ray ray, bool raw) const;
  // The damageable that the collider belongs to, else the collider's object.
  static Ref<GameObject> StruckObject(const RaycastHit& hit);
  void HandleRayHit(Ref<ItemPrefab> weapon, const RaycastHit& hit);
  // `distanceTerm` is a squared distance.
  void HitObject(Ref<ItemPrefab> weapon, Ref<GameObject> object, bool headShot, float distanceTerm, float factor);
  float ComputeDamage(Ref<ItemPrefab> weapon, bool headShot, float distanceTerm);
  // What a head shot multiplies a hit by, for a shot, a swing or a projectile: the rules' head-shot factor plus what
  // the worn items add to head shots of the weapon's category (1 to 6; none for any other), unless the weapon's damage
  // is fixed and takes nothing of the worn items.
  static float HeadShotFactor(int weaponCategory, bool fixedDamage);
  float BaseDamage(Ref<ItemPrefab> weapon);
  void DealDamage(Ref<IDamageable> target, const std::string& weaponName, int weaponId, HitKind hitKind, float amount);
  // False if the target cannot be damaged, or not by this player.
  bool DamageGameObject(Ref<GameObject> target, const std::string& weaponName, int weaponId, HitKind hitKind,
                        float amount);

  // The slow-down of a hit, on a creature at once and on a player by his owner's device.
  static void ApplySlowToObject(Ref<GameObject> target, float slowDuration, float slowFactor);
  static void ApplySlowOnHit(Ref<IDamageable> target, float slowDuration, float slowFactor);

  // A status effect of the weapon, dealt in ticks by this player.
  void QueueWeaponEffect(Ref<GameObject> target, Ref<ItemPrefab> weapon, float hitAmount);
  // Only on a target whose tag accepts it; a burning one shows its flames.
  void QueueHitByTag(Ref<GameObject> target, const ShotDamageInfo& info);
  void QueueStatusEffect(Ref<GameObject> object, const ShotDamageInfo& info);
  // Each frame on the local player: deals the ticks that are due.
  void TickStatusEffects();
  // Ends the ticks on that target.
  void StopStatusEffectsOn(const Ref<IDamageable>& target);
  const std::vector<StatusEffectHit>& get_StatusEffects() const { return statusEffects; }
  void ClearStatusEffects() { statusEffects.clear(); }

  // Each frame on the local player: the strongest damage aura of an ally within `auraRadius`, his own included.
  void FindAllyAura();
  float get_AuraDamageFactor() const { return auraActive ? auraDamageFactor : 1; }
  // Added to 1 in the damage dealt: what the worn items add.
  float get_BonusFactor() const { return bonusFactor; }
  void set_BonusFactor(float value) { bonusFactor = value; }

 private:
  HitKind KindOfHit(bool critical, bool headShot) const;

  Ref<PlayerController> player;
  float bonusFactor = 0;
  float auraRadius = 10;
  bool auraActive = false;
  float auraDamageFactor = 1;
  std::vector<StatusEffectHit> statusEffects;
};

}  // namespace quenzo
