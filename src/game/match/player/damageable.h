#pragma once

#include <string>

#include "engine/base/ref.h"
#include "game/match/player/status_hit_kind.h"

namespace quenzo {

class PlayerController;
enum class HitKind;

// Inherited by each component that takes damage: a player's receiver, enemies, pets, deployables and props. Find it
// with `GetComponent<IDamageable>()`. The attacker is the damageable in whose name the hit is dealt, and may be empty.
class IDamageable {
 public:
  // A hit without a weapon or a player behind it. A class that overrides the full form says
  // `using IDamageable::ApplyDamage;` to keep this one.
  virtual void ApplyDamage(Ref<IDamageable> attacker, HitKind hitKind, float amount) {
    ApplyDamage(std::move(attacker), hitKind, kPlainWeaponId, "", 0, amount);
  }

  // `attackerId` is the id of the attacker's `NetworkIdentity`, or 0.
  virtual void ApplyDamage(Ref<IDamageable> attacker, HitKind hitKind, int weaponId, const std::string& weaponName,
                           int attackerId, float amount) = 0;

  virtual bool CanBeHitBy(Ref<PlayerController> attacker) = 0;
  // Out of play: it takes no more ticks of a status hit.
  virtual bool IsDead() = 0;
  // True of players and creatures, false of things.
  virtual bool IsLiving() = 0;

 protected:
  ~IDamageable() = default;
};

}  // namespace quenzo
