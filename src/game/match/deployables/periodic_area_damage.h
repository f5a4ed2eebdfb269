#pragma once

#include <string>

#include "engine/scene/scene.h"
#include "game/match/player/hit_kind.h"

namespace quenzo {

class ItemPrefab;

// An aura that hits everything around it at a fixed rate: the gas, fire and storm that some blasts leave behind. It
// acts on the thrower's own device only, once one of the set-ups has switched it on, and stops when its object is
// parked again.
class PeriodicAreaDamage : public ScriptBehaviour {
 public:
  static void Describe(Schema<PeriodicAreaDamage>& schema);

  // Plain damage of `damagePerTick` a tick; `amount` is kept but not dealt.
  void Init(const std::string& name, HitKind kind, int id, float amountValue, float effect, float range, float every);
  // The weapon's own lasting effect, fed by `effect`.
  void InitFromWeapon(Ref<ItemPrefab> weapon, float amountValue, float effect, float range, float every);
  // The weapon's slow: its strength and its length, which is also the rate.
  void InitFromWeaponOnly(Ref<ItemPrefab> weapon);
  void Stop();
  void Tick();

  HitKind hitKind = HitKind::Suicide;
  int weaponId = 3;
  Ref<ItemPrefab> weaponPrefab;
  float radius = 10;
  float interval = 1.2f;  // Seconds.
  float amount = 1;
  float damagePerTick = 1;
  float slowStrength = 1;
  std::string weaponName;
  float nextTime = 0;
  bool active = false;
  bool useWeaponHit = false;
  bool useSlow = false;

 private:
  // What both kinds of start set: the amount and effect of a tick, its radius and seconds between ticks.
  void Arm(float amountValue, float effect, float range, float every);
  void Update() override;
  void OnDisable() override { Stop(); }
};

}  // namespace quenzo
