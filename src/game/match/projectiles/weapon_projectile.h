#pragma once

#include "engine/scene/scene.h"

namespace quenzo {

// A rocket, grenade or other thing that a weapon launches.
class WeaponProjectile : public MonoBehaviour {
 public:
  void Launch(const std::string& weaponName, float pushRadius, float launchValue);
  void AnnounceOwner(int viewId);
  float GetLaunchForce() const;  // 0 without a model.
  float damage = 0;
  int creatureDamage = 0;
  void Throw();
  Routine ExplodeRoutine(Ref<Collider> struck);
};

}  // namespace quenzo
