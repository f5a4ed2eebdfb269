#pragma once

#include <string>

#include "engine/scene/scene.h"
#include "game/match/deployables/networked_deployable.h"

namespace quenzo {

enum class HitKind;

class IDamageable;

// A deployable that binds itself to a random foe and passes on half of every hit it takes. It goes when that foe does.
class DamageLink : public NetworkedDeployable {
 public:
  using NetworkedDeployable::ApplyDamage;
  void ApplyDamage(Ref<IDamageable> attacker, HitKind hitKind, int weaponId, const std::string& weaponName,
                   int attackerId, float amount) override;

 private:
  void UpdateActive() override;
  void AcquireTarget();
  bool VictimIsInPlay() const { return victim && !victim->IsDead(); }

  Ref<IDamageable> victim;
  bool linked = false;
};

}  // namespace quenzo
