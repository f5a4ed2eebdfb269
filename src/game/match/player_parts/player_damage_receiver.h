#pragma once

#include <string>

#include "engine/scene/scene.h"
#include "game/match/player/damageable.h"

namespace quenzo {

enum class HitKind;

class PlayerController;

// Where all damage to a player arrives, on the root of its body. It knows who may hurt the player, and sends half of a
// hit back while the player reflects.
class PlayerDamageReceiver : public ScriptBehaviour, public IDamageable {
 public:
  using IDamageable::ApplyDamage;
  void ApplyDamage(Ref<IDamageable> attacker, HitKind hitKind, int weaponId, const std::string& weaponName,
                   int attackerId, float amount) override;
  bool CanBeHitBy(Ref<PlayerController> attacker) override;
  // Also while the player is protected after a respawn.
  bool IsDead() override;
  bool IsLiving() override { return true; }

  Ref<PlayerController> player;

 private:
  void Awake() override;
};

}  // namespace quenzo
