/*
 * Carries a pooled shot from its launch to its end. Either launch method sets the state and raises
 * `isFlying`; then `Update` moves a straight shot and watches the age of both sorts, while trigger
 * and collision events meet in `Touch`, which decides what counts as struck. A hit or old age
 * leads to `Finish`, which destroys the object or hides and resets it for the next launch. While
 * `isFlying` is false, contacts and updates are ignored.
 */
#include "game/match/enemies/pooled_projectile.h"

#include "engine/physics/collision.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/effects/particle_system.h"
#include "engine/render/renderer.h"
#include "game/match/weapons/target_tags.h"

namespace quenzo {
namespace {

constexpr int kFreezeRotation = 112;

Quaternion Facing(Vector3 start, Vector3 target) {
  const Vector3 direction = target - start;
  // With start and target closer than about 0.0001 units there is no usable direction to look
  // along.
  return direction.sqrMagnitude() > 1e-8f ? Quaternion::LookRotation(direction) : Quaternion::identity;
}

}  // namespace

QUENZO_REGISTER(PooledProjectile);

void PooledProjectile::Describe(Schema<PooledProjectile>& schema) {
  schema.Field("lifetime", &PooledProjectile::lifetime).Field("speed", &PooledProjectile::speed);
}

void PooledProjectile::Launch(bool mayHitGuarded, bool reports, Vector3 start, Vector3 target, float flightSpeed) {
  usesPhysics = false;
  startPoint = start;
  targetPoint = target;
  canHitGuardedTag = mayHitGuarded;
  speed = flightSpeed;
  transform()->set_position(start);
  isFlying = true;
  gameObject()->SetActive(true);
  launchTime = Time::realtimeSinceStartup();
  transform()->set_rotation(Facing(start, target));
  reportHits = reports;
}

void PooledProjectile::LaunchPhysical(bool mayHitGuarded, bool reports, Vector3 start, Vector3 target, float force,
                                      Vector3 direction) {
  usesPhysics = true;
  canHitGuardedTag = mayHitGuarded;
  launchTime = Time::realtimeSinceStartup();
  transform()->set_position(start);
  transform()->set_rotation(Facing(start, target));
  if (const Ref<Rigidbody> body = GetComponent<Rigidbody>()) body->constraints = kFreezeRotation;
  SetVisible(true);
  // The body must stop being kinematic before `Push` runs at the end of the frame, since a
  // kinematic body does not respond to forces.
  SetPhysical(true);
  isFlying = true;
  reportHits = reports;
  StartCoroutine(&PooledProjectile::Push, direction * force);
}

Routine PooledProjectile::Push(Vector3 impulse) {
  co_await WaitForEndOfFrame();
  if (const Ref<Rigidbody> body = GetComponent<Rigidbody>()) body->AddForce(impulse, ForceMode::Impulse);
}

void PooledProjectile::SetVisible(bool on) {
  if (!gameObject()->activeSelf()) gameObject()->SetActive(true);
  for (const Ref<Transform>& child : transform()->children())
    child->gameObject()->SetActive(on);
  if (const Ref<Renderer> renderer = GetComponent<Renderer>()) renderer->set_enabled(on);
  if (const Ref<ParticleSystem> particles = GetComponent<ParticleSystem>()) particles->enableEmission = on;
  if (const Ref<Collider> collider = GetComponent<Collider>()) collider->set_enabled(on);
}

void PooledProjectile::SetPhysical(bool on) {
  const Ref<Rigidbody> body = GetComponent<Rigidbody>();
  if (!body) return;
  body->useGravity = on;
  body->isKinematic = !on;
}

void PooledProjectile::Update() {
  if (!isFlying) return;
  if (!usesPhysics) {
    // The target only gives the direction: the shot flies on past it until it hits or its time is
    // up. At the default speed of 10 and lifetime of 2 that is about 20 units at normal game
    // speed.
    const Vector3 direction = (targetPoint - startPoint).normalized();
    transform()->set_position(transform()->position() + direction * (speed * Time::deltaTime()));
  }
  if (Time::realtimeSinceStartup() - launchTime >= lifetime) Finish();
}

void PooledProjectile::OnTriggerEnter(Ref<Collider> other) {
  Touch(other->gameObject());
}

void PooledProjectile::OnCollisionEnter(const Collision& collision) {
  Touch(collision.gameObject);
}

void PooledProjectile::Touch(const Ref<GameObject>& other) {
  if (!isFlying || !other) return;
  const Ref<GameObject> root = other->transform()->root()->gameObject();
  if (root == transform()->root()->gameObject() || (thrower && root == thrower)) return;
  const bool guarded = root->CompareTag(kGuardedTag);
  if (!canHitGuardedTag && guarded) return;
  if (root->CompareTag(TargetTags::kPlayer) || root->CompareTag(TargetTags::kDeployable) ||
      root->CompareTag(TargetTags::kPet)) {
    ReportHit(root);
  } else {
    // An enemy that may be hit is reported as itself; other roots count as scenery, which ends the
    // flight with a null target.
    ReportHit(canHitGuardedTag && guarded ? root : nullptr);
  }
}

void PooledProjectile::ReportHit(const Ref<GameObject>& target) {
  // With no listener the contact is ignored and the shot flies on. With `reportHits` off it ends,
  // but nobody is told.
  if (Hit.IsEmpty()) return;
  // Raised before `Finish`, which moves the object to the origin and would lose the point of
  // impact.
  if (reportHits) Hit.Raise(target, transform()->position());
  Finish();
}

void PooledProjectile::Finish() {
  if (destroyWhenDone) {
    Destroy(gameObject());
    return;
  }
  // A physical shot stays active with its parts switched off; a straight one is deactivated whole.
  if (usesPhysics) {
    SetVisible(false);
  } else {
    gameObject()->SetActive(false);
  }
  transform()->set_position(Vector3::zero);
  transform()->set_rotation(Quaternion::identity);
  isFlying = false;
  if (usesPhysics) SetPhysical(false);
}

}  // namespace quenzo
