#pragma once

#include "game/match/deployables/networked_deployable.h"

namespace quenzo {

// Spins a rotor and, ten times a second, hurts each foe within a short upright cylinder around it, missing some.
class AreaDamageDeployable : public NetworkedDeployable {
 public:
  static void Describe(Schema<AreaDamageDeployable>& schema);

  Ref<Transform> rotor;  // Spun about its local z axis.
  float radius = 7;      // Across the ground.
  float heightTolerance = 2;
  float spinSpeed = 900;  // Degrees a second.
  float attackInterval = 0.1f;
  float missChancePercent = 10;
  Ref<GameObject> workingField;  // Shown while it works.
  Ref<GameObject> workingSound;
  Ref<AudioClip> attackClip;
  float nextAttackTime = 0;

 protected:
  void UpdateActive() override;
  void Fire() override;

 private:
  void Attack();
};

}  // namespace quenzo
