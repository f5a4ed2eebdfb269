#pragma once

#include <vector>

#include "game/match/enemies/shooting_creature.h"

namespace quenzo {

class AudioClip;

// Throws pooled projectiles at its target, in a straight line or with gravity, and turns what they hit into damage:
// one target, or a splash that weakens with distance. In a co-op room the others see a harmless copy of each throw.
class ThrowingCreature : public ShootingCreature {
 public:
  static void Describe(Schema<ThrowingCreature>& schema);

  void Initialise() override;
  void CreateProjectilePool(int perMuzzle) override;
  void FireFromMuzzle(const Ref<Transform>& muzzle, const Ref<GameObject>& target) override;
  float ProjectileSpeed();
  // Damage of a splash at that squared distance from its middle, cut to a whole number.
  static float SplashDamage(float minimum, float full, float squaredRadius, float squaredDistance);

  bool splashEnabled = false;
  float splashMinDamage = 0;
  Ref<GameObject> explosionPrefab;
  float splashRadius = 0;
  float projectileSpeed = 10;
  bool speedFollowsAttackAnimation = false;
  Ref<AudioClip> throwSound;
  float baseProjectileSpeed = 0;  // At attack animation speed 1.
  std::vector<Ref<Transform>> hitObjects;
  bool physicalThrow = false;
  float throwForce = 14;
  float throwTilt = -10;  // Degrees about its right axis.

 protected:
  void OnCreatureDestroyed() override;

 private:
  void Launch(bool reportHits, Vector3 start, Vector3 aim);
  void RpcShowThrow(Vector3 start, Vector3 aim);
  void OnProjectileHit(Ref<GameObject> target, Vector3 point);
};

class ThrowingBoss : public ThrowingCreature {
 public:
  void Initialise() override {
    isBoss = true;
    ThrowingCreature::Initialise();
  }
};

// Strikes what comes close, and throws at what stays further off; with `throwsAfterCooldown` only after a random
// cool-down.
class MeleeThrowingCreature : public ThrowingCreature {
 public:
  static void Describe(Schema<MeleeThrowingCreature>& schema);

  void Initialise() override;
  void DelayThrow(float seconds) override;
  bool IsInAttackRange(float squaredDistance) override;
  void PlayAttackAnimation() override;
  void Attack(const Ref<GameObject>& target) override;

  float meleeRange = 6;
  float meleeHitRange = 3;
  float meleeDamage = 5;
  bool throwsAfterCooldown = false;
  float throwCooldownMin = 30;
  float throwCooldownMax = 40;
  bool inMeleeRange = false;
  bool keepThrowing = false;
  std::string meleeAnimationName;
  bool meleeStrikeActive = false;
  float nextThrowTime = 0;
};

}  // namespace quenzo
