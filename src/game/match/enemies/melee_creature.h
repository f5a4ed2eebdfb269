#pragma once

#include "game/match/enemies/creature.h"

namespace quenzo {

// Fights in close combat; its brain times the strikes. The interval can follow the length of its attack clip.
class MeleeCreature : public Creature {
 public:
  static void Describe(Schema<MeleeCreature>& schema);

  void Initialise() override;
  bool IsInAttackRange(float squaredDistance) override { return squaredDistance <= AttackRangeSquared(); }
  // Seconds between strikes, shortened by 5% for each level of enemy scaling.
  float GetAttackInterval();

  float attackInterval = 2;
  float attackAnimationLength = 0;
};

class MeleeBoss : public MeleeCreature {
 public:
  void Initialise() override {
    isBoss = true;
    MeleeCreature::Initialise();
  }
};

}  // namespace quenzo
