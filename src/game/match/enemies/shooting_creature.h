#pragma once

#include <vector>

#include "game/match/enemies/creature.h"

namespace quenzo {

// Attacks from a distance through its muzzles, when its attack clip raises the attack event, and only with a line of
// sight. It keeps a pool of projectile or effect objects per muzzle, which the kinds below put to use.
class ShootingCreature : public Creature {
 public:
  static constexpr char kAttackPrefix[] = "Attack";
  static constexpr int kPoolPerMuzzle = 4;

  static void Describe(Schema<ShootingCreature>& schema);

  void Initialise() override;
  bool IsInAttackRange(float squaredDistance) override;
  Vector3 GetAimPoint() override;
  // The brain's sight ray is this long: the squared range itself.
  float SightRayLength() override { return OuterRangeSquared(); }
  float OuterRangeSquared() const { return attackRange * attackRange + extraFlightRange * extraFlightRange; }

  virtual void CreateProjectilePool(int perMuzzle);
  virtual void Attack(const Ref<GameObject>& target) { FireFromMuzzles(target); }
  void FireFromMuzzles(const Ref<GameObject>& target);
  virtual void FireFromMuzzle(const Ref<Transform>& /*muzzle*/, const Ref<GameObject>& /*target*/) {}
  Ref<Transform> NextMuzzle();
  Ref<GameObject> NextPooledObject();

  Ref<GameObject> projectilePrefab;
  bool canHitGuardedTag = false;
  std::vector<Ref<Transform>> muzzles;
  bool singleMuzzlePerShot = false;
  float extraFlightRange = 10;
  Ref<Transform> aimTransform;
  std::vector<Ref<GameObject>> projectilePool;
  bool inRange = false;
  int poolCursor = 0;
  int muzzleCursor = 0;

 protected:
  // The attack clip's name, built from the object that holds the body box.
  std::string AttackStateName() const;

 private:
  void OnAttackEvent();
};

// Breathes, sprays or beams a pooled particle effect from its muzzle, and hurts by chance; nothing flies.
class EffectCreature : public ShootingCreature {
 public:
  static void Describe(Schema<EffectCreature>& schema);

  void CreateProjectilePool(int perMuzzle) override;
  void FireFromMuzzle(const Ref<Transform>& muzzle, const Ref<GameObject>& target) override;

  float hitChance = 1;
  float effectDuration = 2;
  bool effectPlaying = false;

 private:
  Routine PlayEffect(Ref<GameObject> effect, Ref<Transform> muzzle);
};

class EffectBoss : public EffectCreature {
 public:
  void Initialise() override {
    isBoss = true;
    EffectCreature::Initialise();
  }
};

}  // namespace quenzo
