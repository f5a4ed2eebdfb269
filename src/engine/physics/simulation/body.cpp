/*
 * Carries one rigidbody through a fixed step of Bullet. `BeforeStep` gathers the colliders that
 * form the body, rebuilds the Bullet object if they changed, and copies pose and velocity in;
 * `AfterStep` copies the results out, cutting a fast move short at the first obstacle. A null
 * `simulated_` means the body is out of the Bullet world, and `AfterStep` then leaves the
 * transform alone. Bullet's origin is the center of mass, so `centerOfMass_` converts positions
 * both ways.
 */
#include "engine/physics/simulation/body.h"

#include <algorithm>

#include "engine/physics/physics.h"
#include "engine/physics/simulation/world.h"

namespace quenzo::physics {
namespace {

// Bullet takes a mass of 0 to mean a static object, so the mass is kept above it.
constexpr float kLeastMass = 0.0001f;
constexpr float kFastestSpin = 25;  // Radians a second.
constexpr float kPartDrift = 0.005f;
// A fast body is stopped where a ball this share of its size touches, so that the next step finds the contact.
constexpr float kCoreShare = 0.7f;

// 1 for each axis that is free, 0 for each that is frozen; `xBit` is followed by those of y and z.
Vector3 FreeAxes(int constraints, int xBit) {
  // Constraints of 10, X and Z frozen, with an `xBit` of 2 test bits 2, 4 and 8 and give (0, 1,
  // 0).
  const auto free = [&](int axis) { return (constraints & (xBit << axis)) != 0 ? 0.0f : 1.0f; };
  return {free(0), free(1), free(2)};
}

}  // namespace

Body::Body(Ref<Rigidbody> rigidbody) : rigidbody_(std::move(rigidbody)) {
  World::Get().Add(*this);
}

Body::~Body() {
  Withdraw();
  World::Get().Remove(*this);
}

const Body* Body::Of(const btCollisionObject& object) {
  // The user pointer is read as a `Body` only on rigid bodies, where `Rebuild` stores one.
  return btRigidBody::upcast(&object) ? static_cast<const Body*>(object.getUserPointer()) : nullptr;
}

void Body::BeforeStep(std::span<Proxy* const> movers, float seconds) {
  // Summed only to be tested: a NaN or infinity in any of the three makes the sum not finite.
  const Vector3 motion = rigidbody_->transform()->position() + rigidbody_->velocity + rigidbody_->pendingVelocity_;
  if (rigidbody_->isKinematic || !std::isfinite(motion.sqrMagnitude())) {
    Withdraw();
    rigidbody_->velocity = rigidbody_->angularVelocity = Vector3::zero;
  } else {
    std::vector<Part> parts = GatherParts(movers);
    if (!simulated_ || !HasSameParts(parts)) Rebuild(std::move(parts));
    CopyIn(seconds);
  }
  // Also cleared for a withdrawn body, so that old pushes do not act once it is simulated again.
  rigidbody_->pendingVelocity_ = rigidbody_->pendingSpin_ = Vector3::zero;
}

void Body::AfterStep() {
  if (!simulated_) return;
  const btTransform& pose = simulated_->getWorldTransform();
  const Quaternion rotation = FromBullet(pose.getRotation()).normalized();
  const Vector3 center = StopAtFirstObstacle(centerBeforeStep_, FromBullet(pose.getOrigin()));
  rigidbody_->transform()->set_rotation(rotation);
  // Undoes the offset that `CopyIn` added.
  rigidbody_->transform()->set_position(center - rotation * centerOfMass_);
  rigidbody_->velocity = FromBullet(simulated_->getLinearVelocity());
  rigidbody_->angularVelocity = FromBullet(simulated_->getAngularVelocity());
}

bool Body::IsStoppedBy(const Proxy& other) const {
  if (other.isTrigger() || other.isDynamic() || other.rigidbody() == rigidbody_) return false;
  if (const Ref<Transform>& passed = rigidbody_->passesThrough;
      passed && other.collider() && other.collider()->transform()->IsChildOf(passed))
    return false;
  // One part on a layer that heeds the other's is enough. A body without parts is stopped by
  // nothing.
  return std::ranges::any_of(
      parts_, [&](const Part& part) { return !Physics::GetIgnoreLayerCollision(part.proxy->layer(), other.layer()); });
}

bool Body::IsStoppedBy(const Body& other) const {
  // Between two bodies, the layer of the first part speaks for the whole.
  return !parts_.empty() && !other.parts_.empty() &&
         !Physics::GetIgnoreLayerCollision(parts_.front().proxy->layer(), other.parts_.front().proxy->layer());
}

Proxy* Body::PartAt(int index) const {
  if (parts_.empty()) return nullptr;
  // Indices match the compound's children because `Rebuild` adds them in the order of `parts_`.
  // One out of range, such as -1, falls back on the first part.
  return parts_[index >= 0 && index < std::ssize(parts_) ? index : 0].proxy;
}

std::vector<Body::Part> Body::GatherParts(std::span<Proxy* const> movers) const {
  const Ref<Transform>& transform = rigidbody_->transform();
  const Quaternion unturn = Quaternion::Inverse(transform->rotation());
  std::vector<Part> parts;
  for (Proxy* proxy : movers) {
    if (proxy->rigidbody() != rigidbody_ || proxy->isTrigger() || proxy->isCharacter()) continue;
    Shape local = proxy->shape();
    // Relative to the body, so moving or turning the whole leaves the parts as they were and
    // causes no rebuild.
    local.position = unturn * (local.position - transform->position());
    local.rotation = unturn * local.rotation;
    parts.push_back({proxy, proxy->serial(), local});
  }
  return parts;
}

bool Body::HasSameParts(const std::vector<Part>& parts) const {
  // Compares with the parts of the last rebuild, not of the last step, so slow drift adds up: at
  // 0.002 a step, the third step reaches 0.006 and rebuilds.
  return std::ranges::equal(parts, parts_, [](const Part& a, const Part& b) {
    return a.serial == b.serial && a.local.SameSize(b.local) && a.local.rotation == b.local.rotation &&
           Vector3::Distance(a.local.position, b.local.position) < kPartDrift;
  });
}

void Body::Rebuild(std::vector<Part> parts) {
  // Must come first: the old Bullet object points at the compound that is replaced below.
  Withdraw();
  parts_ = std::move(parts);
  centerOfMass_ = Vector3::zero;
  for (const Part& part : parts_) {
    // A plain mean, whatever the sizes: centers at x = 0 and x = 4 give 2. Without parts it stays
    // at the origin.
    centerOfMass_ += part.local.WorldBounds().center / static_cast<float>(parts_.size());
  }

  compound_ = std::make_unique<btCompoundShape>(false);
  // The compound does not own its children, so these must outlive it; the old compound is already
  // gone here.
  partShapes_.clear();
  for (const Part& part : parts_) {
    partShapes_.emplace_back(part.local, BulletShape::MeshForm::Hull);
    compound_->addChildShape(ToBullet(part.local.position - centerOfMass_, part.local.rotation),
                             partShapes_.back().get());
  }

  // The mass is provisional, as `CopyIn` sets the real one before the step, but it must not be 0
  // or Bullet would add the body as static.
  simulated_ = std::make_unique<btRigidBody>(1.0f, nullptr, compound_.get());
  simulated_->setUserPointer(this);
  // Setting a velocity does not wake a sleeping body, so it is never let sleep.
  simulated_->setActivationState(DISABLE_DEACTIVATION);
  World::Get().dynamics().addRigidBody(simulated_.get(), kBodyGroup, kBodyGroup | kProxyGroup);
}

void Body::Withdraw() {
  // The dynamics world keeps a bare pointer, so the object leaves it before being destroyed.
  if (simulated_) World::Get().dynamics().removeRigidBody(simulated_.get());
  simulated_.reset();
  parts_.clear();
}

void Body::CopyIn(float seconds) {
  const Rigidbody& source = *rigidbody_;
  const float mass = std::max(source.mass, kLeastMass);
  btVector3 inertia(mass, mass, mass);
  if (!parts_.empty()) compound_->calculateLocalInertia(mass, inertia);
  simulated_->setMassProps(mass, inertia);
  simulated_->setFriction(source.friction);
  simulated_->setRestitution(source.bounciness);

  const Vector3 freeToMove = FreeAxes(source.constraints, RigidbodyConstraints::FreezePositionX);
  const Vector3 freeToTurn = FreeAxes(source.constraints, RigidbodyConstraints::FreezeRotationX);
  simulated_->setLinearFactor(ToBullet(freeToMove));
  simulated_->setAngularFactor(ToBullet(freeToTurn));

  const Vector3 fall = source.useGravity ? Physics::gravity * seconds : Vector3::zero;
  // Dividing lets strong drag slow the body without reversing it: a speed of 10 with drag 0.5 and
  // a step of 0.02 becomes 10 / 1.01, about 9.9.
  const Vector3 velocity = (source.velocity + source.pendingVelocity_ + fall) / (1 + source.drag * seconds);
  const Vector3 spin = (source.angularVelocity + source.pendingSpin_) / (1 + source.angularDrag * seconds);
  // Bullet's linear factor scales only forces and impulses, so velocity along a frozen axis has to
  // be removed here.
  velocityBeforeStep_ = Vector3::Scale(velocity, freeToMove);
  simulated_->setLinearVelocity(ToBullet(velocityBeforeStep_));
  // Frozen axes are dropped before clamping, so they use up none of the limit: (30, 0, 10) with X
  // frozen stays at 10.
  simulated_->setAngularVelocity(ToBullet(Vector3::ClampMagnitude(Vector3::Scale(spin, freeToTurn), kFastestSpin)));

  const Quaternion rotation = source.transform()->rotation();
  centerBeforeStep_ = source.transform()->position() + rotation * centerOfMass_;
  simulated_->setCenterOfMassTransform(ToBullet(centerBeforeStep_, rotation));
}

Vector3 Body::StopAtFirstObstacle(Vector3 from, Vector3 to) const {
  if (parts_.empty()) return to;
  const float radius = parts_.front().local.InnerRadius() * kCoreShare;
  float distance = Vector3::Distance(from, to);
  // Shorter moves are left to Bullet's own contacts. An inner radius of 0.5 gives a ball of 0.35,
  // so with a step of 0.02 this check begins at a speed of 17.5.
  if (distance < radius) return to;

  const Ray path(from, to - from);
  for (const Proxy* other : World::Get().ProxiesIn(SweptBounds(path, radius, distance))) {
    if (!IsStoppedBy(*other)) continue;
    // Each touch shortens the casts that follow, so the nearest obstacle wins in whatever order
    // they come.
    if (const auto touch = other->CastSphere(path, radius, distance)) distance = touch->distance;
  }
  return path.GetPoint(distance);
}

}  // namespace quenzo::physics
