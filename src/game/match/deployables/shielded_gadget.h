#pragma once

#include "game/match/deployables/area_effect_gadget.h"
#include "game/match/player/damageable.h"

namespace quenzo {

enum class HitKind;

// An area gadget that can be shot: it goes off when its health runs out, and raises a shield for a while once it has
// been worn down.
class ShieldedGadget : public AreaEffectGadget, public IDamageable {
 public:
  static void Describe(Schema<ShieldedGadget>& schema);

  // For whatever object may carry one.
  static void ApplyTo(const Ref<GameObject>& object, float amount);

  using IDamageable::ApplyDamage;
  void ApplyDamage(Ref<IDamageable> attacker, HitKind hitKind, int weaponId, const std::string& weaponName,
                   int attackerId, float amount) override;
  bool CanBeHitBy(Ref<PlayerController>) override { return true; }
  bool IsDead() override { return health <= 0; }
  bool IsLiving() override { return false; }

  float health = 100;
  float shieldThreshold = 95;
  Ref<GameObject> shield;
  float shieldDelay = 5;
  float maxHealth = 0;

 protected:
  void Init() override;

 private:
  void TakeHit(float amount);
  void SetShield(bool on);
  void SetShieldRemote(bool on);
  void LowerShield() { SetShield(false); }
};

}  // namespace quenzo
