/*
 * Adds flying projectiles to the shooting creature. A shot is launched locally with hit reports on
 * and, in a networked match, repeated on the other machines with them off. Pooled projectiles
 * report back through their Hit event, and OnProjectileHit turns that into direct or splash
 * damage. The melee kind at the end chooses between a close strike and a throw, and holds that
 * choice from the start of the clip to its event.
 */
#include "game/match/enemies/throwing_creature.h"

#include <algorithm>
#include <cmath>

#include "engine/animation/animation.h"
#include "engine/audio/audio_clip.h"
#include "engine/base/random.h"
#include "engine/net/network_view.h"
#include "engine/physics/physics.h"
#include "game/core/util/game_util.h"
#include "game/match/enemies/pooled_projectile.h"
#include "game/match/weapons/target_tags.h"

namespace quenzo {
namespace {

// Targets are aimed at half a unit above their origin.
constexpr Vector3 kAimLift = {0, 0.5f, 0};

}  // namespace

QUENZO_REGISTER(ThrowingCreature);
QUENZO_REGISTER(ThrowingBoss);
QUENZO_REGISTER(MeleeThrowingCreature);

void ThrowingCreature::Describe(Schema<ThrowingCreature>& schema) {
  schema.Extends<ShootingCreature>()
      .Field("splashEnabled", &ThrowingCreature::splashEnabled)
      .Field("splashMinDamage", &ThrowingCreature::splashMinDamage)
      .Field("explosionPrefab", &ThrowingCreature::explosionPrefab)
      .Field("splashRadius", &ThrowingCreature::splashRadius)
      .Field("projectileSpeed", &ThrowingCreature::projectileSpeed)
      .Field("speedFollowsAttackAnimation", &ThrowingCreature::speedFollowsAttackAnimation)
      .Field("throwSound", &ThrowingCreature::throwSound)
      .Field("physicalThrow", &ThrowingCreature::physicalThrow)
      .Field("throwForce", &ThrowingCreature::throwForce)
      .Field("throwTilt", &ThrowingCreature::throwTilt)
      .Remote("RpcShowThrow", &ThrowingCreature::RpcShowThrow);
}

void ThrowingCreature::Initialise() {
  ShootingCreature::Initialise();
  const float length = clips.Has(clips.names.attack) ? clips.animation->GetState(clips.names.attack)->length() : 0;
  // The speed that covers the whole reach in one play of the attack clip: ranges of 10 and 10 with
  // a 2 second clip give 10 units a second. A missing or empty clip falls back to the set speed,
  // which also avoids dividing by 0.
  baseProjectileSpeed = length > 0 ? (attackRange + extraFlightRange) / length : projectileSpeed;
}

float ThrowingCreature::ProjectileSpeed() {
  // This overwrites the speed set in the scene: a base of 10 at animation speed 1.5 leaves 15 in
  // the field.
  if (speedFollowsAttackAnimation) projectileSpeed = baseProjectileSpeed * attackAnimationSpeed;
  return projectileSpeed;
}

void ThrowingCreature::CreateProjectilePool(int perMuzzle) {
  ShootingCreature::CreateProjectilePool(perMuzzle);
  const float speed = ProjectileSpeed();
  for (const Ref<GameObject>& pooled : projectilePool) {
    const Ref<PooledProjectile> projectile = pooled->GetComponent<PooledProjectile>();
    if (!projectile) continue;
    // Flight time for the full reach, so 20 units at 10 a second last 2 seconds. It is fixed when
    // the pool is built, whereas Launch asks for the speed on each shot.
    projectile->lifetime = speed > 0 ? (attackRange + extraFlightRange) / speed : 0;
    projectile->Hit.Add(this, &ThrowingCreature::OnProjectileHit);
    // Projectiles must outlive their flight to be used again; OnCreatureDestroyed reverses this
    // for those in the air.
    projectile->set_DestroyWhenDone(false);
  }
}

void ThrowingCreature::FireFromMuzzle(const Ref<Transform>& muzzle, const Ref<GameObject>& target) {
  if (!muzzle || !target) return;
  const Vector3 aim = target->transform()->position() + kAimLift;
  const Vector3 start = muzzle->position();
  Launch(true, start, aim);
  if (isNetworked) {
    // The points are sent rather than the target, so the others repeat the same start and aim even
    // if their copy of the target stands elsewhere.
    networkView->RPC(&ThrowingCreature::RpcShowThrow, RpcTarget::Others, start, aim);
  }
}

void ThrowingCreature::RpcShowThrow(Vector3 start, Vector3 aim) {
  Launch(false, start, aim);
}

void ThrowingCreature::Launch(bool reportHits, Vector3 start, Vector3 aim) {
  const Ref<GameObject> pooled = NextPooledObject();
  const Ref<PooledProjectile> projectile = pooled ? pooled->GetComponent<PooledProjectile>() : nullptr;
  if (!projectile) return;
  if (speedFollowsAttackAnimation && clips.Has(clips.names.attack)) {
    clips.animation->GetState(clips.names.attack)->speed = attackAnimationSpeed;
  }
  if (physicalThrow) {
    // A physical throw leaves along the creature's facing, turned by throwTilt degrees about its
    // right axis; 0 is straight ahead. It is worked out on each machine from its own transform.
    const Vector3 direction = Quaternion::AngleAxis(throwTilt, transform()->right()) * transform()->forward();
    projectile->LaunchPhysical(canHitGuardedTag, reportHits, start, aim, throwForce, direction);
  } else {
    projectile->Launch(canHitGuardedTag, reportHits, start, aim, ProjectileSpeed());
  }
  voice.PlayOneShot(throwSound);
}

// Falls off with the squared distance, from full at the centre to minimum at the rim. With 10, 50
// and a radius of 4, a target 2 away gets 10 + 12 / 16 * 40 = 40. Fractions are cut off, and a
// radius of 0 gives full damage instead of a division by 0.
float ThrowingCreature::SplashDamage(float minimum, float full, float squaredRadius, float squaredDistance) {
  if (squaredRadius <= 0) return std::trunc(full);
  return std::trunc(minimum + (squaredRadius - squaredDistance) / squaredRadius * (full - minimum));
}

void ThrowingCreature::OnProjectileHit(Ref<GameObject> target, Vector3 point) {
  if (!splashEnabled) {
    // A report without a target, with splash off, does no damage.
    if (target) DealDamage(target, attackDamage);
    return;
  }
  if (explosionPrefab) Instantiate(explosionPrefab, point, Quaternion::identity);
  const auto colliders = Physics::OverlapSphere(point, splashRadius, GameUtil::MaskExceptTwoLayers());
  if (colliders.empty()) return;
  // The list holds the roots already hurt by this explosion, so a target with several colliders is
  // hurt once.
  hitObjects.clear();
  const float squaredRadius = splashRadius * splashRadius;
  for (const Ref<Collider>& collider : colliders) {
    if (!collider || !collider->gameObject()) continue;
    const Ref<Transform> root = collider->transform()->root();
    if (!root || root == transform()) continue;
    const float squaredDistance = (root->position() - point).sqrMagnitude();
    // The sphere finds colliders, but distance is measured to the root. A target whose collider
    // reaches in while its root lies outside is spared, which also keeps SplashDamage from
    // dropping below the minimum.
    if (squaredDistance > squaredRadius) continue;
    if (!canHitGuardedTag && root->gameObject()->CompareTag(PooledProjectile::kGuardedTag)) continue;
    if (std::ranges::count(hitObjects, root) > 0) continue;
    DealDamage(root->gameObject(), SplashDamage(splashMinDamage, attackDamage, squaredRadius, squaredDistance));
    hitObjects.push_back(root);
  }
}

void ThrowingCreature::OnCreatureDestroyed() {
  for (const Ref<GameObject>& pooled : projectilePool) {
    const Ref<PooledProjectile> projectile = pooled ? pooled->GetComponent<PooledProjectile>() : nullptr;
    if (!projectile) continue;
    // Projectiles in flight outlast the creature, so they must let go of its handler first. They
    // then remove themselves when done, while idle ones are destroyed now.
    projectile->Hit.Remove(this, &ThrowingCreature::OnProjectileHit);
    if (projectile->get_IsFlying()) {
      projectile->set_DestroyWhenDone(true);
    } else {
      Destroy(pooled);
    }
  }
}

// Close combat and throws.

void MeleeThrowingCreature::Describe(Schema<MeleeThrowingCreature>& schema) {
  schema.Extends<ThrowingCreature>()
      .Field("meleeRange", &MeleeThrowingCreature::meleeRange)
      .Field("meleeHitRange", &MeleeThrowingCreature::meleeHitRange)
      .Field("meleeDamage", &MeleeThrowingCreature::meleeDamage)
      .Field("throwsAfterCooldown", &MeleeThrowingCreature::throwsAfterCooldown)
      .Field("throwCooldownMin", &MeleeThrowingCreature::throwCooldownMin)
      .Field("throwCooldownMax", &MeleeThrowingCreature::throwCooldownMax);
}

void MeleeThrowingCreature::Initialise() {
  ThrowingCreature::Initialise();
  meleeAnimationName = AttackStateName();
  // The first throw also waits out a random cooldown, counted from the moment the creature is set
  // up.
  nextThrowTime = Time::time() + Random::Range(throwCooldownMin, throwCooldownMax);
}

void MeleeThrowingCreature::DelayThrow(float seconds) {
  // Can only postpone. At time 10 with the next throw due at 14, a delay of 2 changes nothing and
  // a delay of 6 makes it 16.
  nextThrowTime = std::max(nextThrowTime, Time::time() + seconds);
}

// Also records whether the next attack is a strike. With meleeRange 5 and meleeHitRange 3, a
// target 4 away counts as melee but is not yet in range, and one 2 away can be struck. Farther
// out, a thrower without cooldown starts at once and keeps on up to the outer range; one with a
// cooldown must wait until nextThrowTime has passed.
bool MeleeThrowingCreature::IsInAttackRange(float squaredDistance) {
  inMeleeRange = false;
  if (squaredDistance < AttackRangeSquared()) {
    if (squaredDistance < meleeRange * meleeRange) {
      inMeleeRange = true;
      return squaredDistance < meleeHitRange * meleeHitRange;
    }
    if (!throwsAfterCooldown) {
      keepThrowing = true;
      return true;
    }
    if (nextThrowTime < Time::time()) return true;
  }
  if (keepThrowing && squaredDistance < OuterRangeSquared()) return true;
  keepThrowing = false;
  return false;
}

void MeleeThrowingCreature::PlayAttackAnimation() {
  // Remembered for the event later in the clip, because inMeleeRange is worked out anew on each
  // range check and may have changed by then.
  meleeStrikeActive = inMeleeRange;
  const std::string& chosen = inMeleeRange ? meleeAnimationName : clips.names.attack;
  if (clips.Has(chosen)) {
    clips.CrossFade(chosen);
  } else if (clips.Has(clips.names.attackFallback)) {
    clips.CrossFade(clips.names.attackFallback);
  }
}

void MeleeThrowingCreature::Attack(const Ref<GameObject>& target) {
  if (meleeStrikeActive) {
    const float reach = meleeHitRange * meleeHitRange;
    // Measured again at the moment of the blow, so a target that has stepped back out of reach is
    // missed.
    if (target && (target->transform()->position() - transform()->position()).sqrMagnitude() < reach) {
      DealDamage(target, meleeDamage);
    }
    return;
  }
  // The cooldown runs from the release, not from the start of the clip. Strikes return above and
  // leave it as it was.
  if (throwsAfterCooldown) nextThrowTime = Time::time() + Random::Range(throwCooldownMin, throwCooldownMax);
  FireFromMuzzles(target);
}

}  // namespace quenzo
