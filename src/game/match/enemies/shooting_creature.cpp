/*
 * Turns the attack event of an animation clip into shots. Initialise finds the clip, listens to
 * the relay and builds a pool of objects; from then on each event goes through OnAttackEvent and
 * Attack to FireFromMuzzles, which picks the muzzles and calls the virtual FireFromMuzzle for
 * each. Pool and muzzles are used in rotation through two cursors. The effect kind at the end
 * replaces flying projectiles with particle effects and a damage roll.
 */
#include "game/match/enemies/shooting_creature.h"

#include "engine/animation/animation.h"
#include "engine/audio/audio_clip.h"
#include "engine/base/random.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/effects/particle_system.h"
#include "game/match/enemies/creature_brain.h"
#include "game/match/enemies/pooled_projectile.h"
#include "game/match/enemies/status_effect.h"

namespace quenzo {

QUENZO_REGISTER(AnimationEventRelay);
QUENZO_REGISTER(ShootingCreature);
QUENZO_REGISTER(EffectCreature);
QUENZO_REGISTER(EffectBoss);

void AnimationEventRelay::Describe(Schema<AnimationEventRelay>& schema) {
  schema.Method("OnAttackEvent", &AnimationEventRelay::OnAttackEvent);
}

void ShootingCreature::Describe(Schema<ShootingCreature>& schema) {
  schema.Extends<Creature>()
      .Field("projectilePrefab", &ShootingCreature::projectilePrefab)
      .Field("canHitGuardedTag", &ShootingCreature::canHitGuardedTag)
      .Field("muzzles", &ShootingCreature::muzzles)
      .Field("singleMuzzlePerShot", &ShootingCreature::singleMuzzlePerShot)
      .Field("extraFlightRange", &ShootingCreature::extraFlightRange)
      .Field("aimTransform", &ShootingCreature::aimTransform);
}

// A body object named Troll gives AttackTroll, so renaming that object breaks the link to its
// clip. Without a body the name is empty.
std::string ShootingCreature::AttackStateName() const {
  const Ref<GameObject> body = BodyObject();
  return body ? kAttackPrefix + body->name() : std::string();
}

void ShootingCreature::Initialise() {
  Creature::Initialise();
  // The name must be set before the speed below, which looks the clip up by it.
  clips.names.attack = AttackStateName();
  if (const Ref<AnimationEventRelay> relay = GetComponentInChildren<AnimationEventRelay>()) {
    relay->Fired.Add(this, &ShootingCreature::OnAttackEvent);
  }
  if (clips.Has(clips.names.attack)) {
    clips.animation->GetState(clips.names.attack)->speed = attackAnimationSpeed;
  }
  // A virtual call: the pool of a derived kind is built here, before the rest of its own
  // Initialise has run.
  CreateProjectilePool(kPoolPerMuzzle);
  inRange = false;
}

void ShootingCreature::CreateProjectilePool(int perMuzzle) {
  projectilePool.clear();
  if (!projectilePrefab) return;
  // Two muzzles at 4 each give 8 objects. Without muzzles or a prefab the pool stays empty and
  // NextPooledObject returns null.
  const size_t count = static_cast<size_t>(perMuzzle) * muzzles.size();
  for (size_t i = 0; i < count; ++i) {
    projectilePool.push_back(Instantiate(projectilePrefab));
    if (const Ref<PooledProjectile> projectile = projectilePool.back()->GetComponent<PooledProjectile>())
      projectile->thrower = gameObject();
    // A head that leans into the throw stands in the way of what leaves the muzzle.
    if (const Ref<Rigidbody> body = projectilePool.back()->GetComponent<Rigidbody>()) body->passesThrough = transform();
  }
}

Ref<Transform> ShootingCreature::NextMuzzle() {
  if (muzzles.empty()) return nullptr;
  const Ref<Transform> muzzle = muzzles.at(muzzleCursor);
  // The cursor wraps as soon as it passes the end, so it stays a valid index: three muzzles give
  // 0, 1, 2, 0.
  muzzleCursor = muzzleCursor + 1 >= std::ssize(muzzles) ? 0 : muzzleCursor + 1;
  return muzzle;
}

// Hands out the object used longest ago without asking whether it is still busy. With a pool of 8,
// the ninth request gets the first object again.
Ref<GameObject> ShootingCreature::NextPooledObject() {
  if (projectilePool.empty()) return nullptr;
  const Ref<GameObject> pooled = projectilePool.at(poolCursor);
  poolCursor = poolCursor + 1 >= std::ssize(projectilePool) ? 0 : poolCursor + 1;
  return pooled;
}

// One muzzle fires by itself; several fire together, or one per event in turn if
// singleMuzzlePerShot is set. With no muzzles nothing is fired.
void ShootingCreature::FireFromMuzzles(const Ref<GameObject>& target) {
  if (muzzles.size() == 1) {
    FireFromMuzzle(muzzles.front(), target);
  } else if (!singleMuzzlePerShot) {
    for (const Ref<Transform>& muzzle : muzzles)
      FireFromMuzzle(muzzle, target);
  } else if (const Ref<Transform> muzzle = NextMuzzle()) {
    FireFromMuzzle(muzzle, target);
  }
}

void ShootingCreature::OnAttackEvent() {
  // Checked when the clip raises the event, not when it began, so a creature that died or lost its
  // target in mid-swing fires nothing.
  if (isDead || !brain || !brain->get_Target()) return;
  Attack(brain->get_Target()->gameObject());
}

// Keeps an attack from flickering at the edge of the range. An attack starts inside
// AttackRangeSquared but lasts up to the outer limit: with both ranges at 10 that is 100 + 100 =
// 200, a distance of about 14.1. Once the target is beyond it, it has to come back inside the
// inner range.
bool ShootingCreature::IsInAttackRange(float squaredDistance) {
  if (squaredDistance < AttackRangeSquared()) {
    inRange = true;
    return true;
  }
  if (inRange && squaredDistance < OuterRangeSquared()) return true;
  inRange = false;
  return false;
}

Vector3 ShootingCreature::GetAimPoint() {
  return aimTransform ? aimTransform->position() : Creature::GetAimPoint();
}

// Effects.

void EffectCreature::Describe(Schema<EffectCreature>& schema) {
  schema.Extends<ShootingCreature>()
      .Field("hitChance", &EffectCreature::hitChance)
      .Field("effectDuration", &EffectCreature::effectDuration);
}

void EffectCreature::CreateProjectilePool(int perMuzzle) {
  ShootingCreature::CreateProjectilePool(perMuzzle);
  // With a single muzzle the effects hang on it and follow it. With several they hang on the
  // creature, and PlayEffect moves them to the muzzle for each shot.
  const Ref<Transform> parent = muzzles.size() == 1 ? muzzles.front() : transform();
  for (const Ref<GameObject>& effect : projectilePool) {
    effect->transform()->SetParent(parent, false);
    effect->transform()->set_localPosition(Vector3::zero);
    effect->transform()->set_rotation(Quaternion::identity);
    // Stopped at once, so that nothing plays before the first attack.
    if (const Ref<ParticleSystem> particles = effect->GetComponent<ParticleSystem>()) particles->Stop(true);
  }
}

void EffectCreature::FireFromMuzzle(const Ref<Transform>& muzzle, const Ref<GameObject>& target) {
  const Ref<GameObject> effect = NextPooledObject();
  if (effect) StartCoroutine(&EffectCreature::PlayEffect, effect, muzzles.size() == 1 ? nullptr : muzzle);
  // Damage doesn't depend on the effect being seen: it is rolled even when the pool is empty or an
  // effect is still running. A hitChance of 0.25 hurts about one time in four, the default 1 every
  // time.
  if (Random::value() <= hitChance) DealDamage(target, attackDamage);
}

Routine EffectCreature::PlayEffect(Ref<GameObject> effect, Ref<Transform> muzzle) {
  // One flag serves the whole creature, so a request made while an effect is running shows
  // nothing.
  if (effectPlaying) co_return;
  effectPlaying = true;
  if (muzzle) {
    effect->transform()->set_position(muzzle->position());
    effect->transform()->set_rotation(muzzle->rotation());
  }
  const Ref<ParticleSystem> particles = effect->GetComponent<ParticleSystem>();
  if (particles) particles->Play(true);
  co_await WaitForSeconds(effectDuration);
  if (particles) particles->Stop(true);
  effectPlaying = false;
}

}  // namespace quenzo
