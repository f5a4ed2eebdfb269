/*
 * Arms an aura in one of three modes, then hits what stands within its radius once per interval
 * until it is stopped. A set-up call fills the fields and raises `active`; `Update` paces `Tick`,
 * which reads two mode flags to choose between the weapon's effect, its slow and plain damage.
 * Without a local player a tick does nothing.
 */
#include "game/match/deployables/periodic_area_damage.h"

#include "game/items/inventory/item_manager.h"
#include "game/items/weapons/item_prefab.h"
#include "game/match/network/match_network_player.h"
#include "game/match/player/damage_dealer.h"
#include "game/match/player/hit_kind.h"
#include "game/match/player/player_controller.h"
#include "game/match/setup/target_scan.h"

namespace quenzo {

QUENZO_REGISTER(PeriodicAreaDamage);

void PeriodicAreaDamage::Describe(Schema<PeriodicAreaDamage>& schema) {
  schema.Field("hitKind", &PeriodicAreaDamage::hitKind)
      .Field("weaponId", &PeriodicAreaDamage::weaponId)
      .Field("radius", &PeriodicAreaDamage::radius)
      .Field("interval", &PeriodicAreaDamage::interval)
      .Field("amount", &PeriodicAreaDamage::amount)
      .Field("damagePerTick", &PeriodicAreaDamage::damagePerTick)
      .Field("slowStrength", &PeriodicAreaDamage::slowStrength)
      .Field("weaponName", &PeriodicAreaDamage::weaponName);
}

void PeriodicAreaDamage::Init(const std::string& name, HitKind kind, int id, float amountValue, float effect,
                              float range, float every) {
  weaponName = name;
  hitKind = kind;
  weaponId = id;
  // Both mode flags stay as they were, so plain damage needs them lowered first, as `Stop` does.
  Arm(amountValue, effect, range, every);
}

void PeriodicAreaDamage::InitFromWeapon(Ref<ItemPrefab> weapon, float amountValue, float effect, float range,
                                        float every) {
  weaponPrefab = weapon;
  useWeaponHit = true;
  Arm(amountValue, effect, range, every);
}

void PeriodicAreaDamage::Arm(float amountValue, float effect, float range, float every) {
  amount = amountValue;
  damagePerTick = effect;
  radius = range;
  interval = every;
  active = true;
}

void PeriodicAreaDamage::InitFromWeaponOnly(Ref<ItemPrefab> weapon) {
  weaponPrefab = weapon;
  // A null weapon keeps the strength and interval already set, yet the aura still starts. The
  // radius is never touched here.
  if (weapon) {
    slowStrength = weapon->hitEffectStrength;
    interval = weapon->hitEffectDuration;
  }
  useSlow = true;
  active = true;
}

// `nextTime` survives a stop: after a tick at 10 with an interval of 1.2, an aura started again at
// 10.5 first hits after 11.2.
void PeriodicAreaDamage::Stop() {
  active = false;
  useWeaponHit = false;
  useSlow = false;
}

void PeriodicAreaDamage::Update() {
  if (!active || nextTime >= Time::time()) return;
  // Counted from now, so a long frame brings one late tick, not several to catch up.
  nextTime = Time::time() + interval;
  Tick();
}

void PeriodicAreaDamage::Tick() {
  const Ref<PlayerController> local = PlayerController::Local();
  if (!local) return;
  const bool includeOwner = MatchNetworkPlayer::IsMultiplayer() && !useSlow;
  const Vector3 centre = transform()->position();
  for (const Ref<Transform>& target : TargetScan::EnumerateTargets(local, includeOwner, true)) {
    // Comparing squares avoids a root. The edge is outside: with radius 10, a squared distance of
    // 99 is hit and 100 is not.
    if (!target || (target->position() - centre).sqrMagnitude() >= radius * radius) continue;
    // The weapon's effect wins if both flags are up, and with a null weapon it deals nothing
    // instead of falling back to plain damage.
    if (useWeaponHit) {
      if (weaponPrefab) local->damageDealer->QueueWeaponEffect(target->gameObject(), weaponPrefab, damagePerTick);
    } else if (useSlow) {
      DamageDealer::ApplySlowToObject(target->gameObject(), interval, slowStrength);
    } else {
      local->damageDealer->DamageGameObject(target->gameObject(), weaponName, weaponId, hitKind, damagePerTick);
    }
  }
}

}  // namespace quenzo
