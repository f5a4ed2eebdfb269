// A target that takes no harm and remembers every hit that it is dealt.
#pragma once

#include <vector>

#include "engine/scene/script_behaviour.h"
#include "game/match/player/damageable.h"

namespace quenzo {

enum class HitKind;

class HitRecorder : public ScriptBehaviour, public IDamageable {
 public:
  using IDamageable::ApplyDamage;
  void ApplyDamage(Ref<IDamageable> attacker, HitKind kind, int weaponId, const std::string& weaponName, int attackerId,
                   float amount) override;
  bool CanBeHitBy(Ref<PlayerController>) override { return true; }
  bool IsDead() override { return false; }
  bool IsLiving() override { return true; }

  std::vector<HitKind> kinds;
  float total = 0;
};

}  // namespace quenzo
