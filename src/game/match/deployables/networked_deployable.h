#pragma once

#include "engine/scene/scene.h"
#include "game/match/player/damageable.h"

namespace quenzo {

class AudioClip;
// A turret or other device that a player has put down.
class NetworkedDeployable : public MonoBehaviour, public IDamageable {
 public:
  void SendOwnerViewId(int viewId);
  bool acceptsEffects = true;
  using IDamageable::ApplyDamage;
  void ApplyDamage(Ref<IDamageable> attacker, HitKind hitKind, int weaponId, const std::string& weaponName,
                   int attackerId, float amount) override;
  bool CanBeHitBy(Ref<PlayerController> attacker) override;
  bool IsDead() override { return destroyed; }
  bool IsLiving() override { return false; }
  virtual void UpdateActive();
  void RestartDamageFlash();
  void Dismantle();
  Ref<PlayerController> owner;
  std::string itemTag;
  Ref<AudioClip> hitClip;
  bool placed = false;
  bool destroyed = false;
  bool isMine = false;
  std::function<void()> onDestroyed;
  int kind = 0;  // 1 stops shots.
  virtual void Place();
};

}  // namespace quenzo
