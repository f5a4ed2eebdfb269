#include "engine/physics/simulation/proxy.h"

#include "engine/physics/character_controller.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/simulation/world.h"

namespace quenzo::physics {
namespace {

int nextSerial = 0;

// Added to the reach of a cast along a mesh's tree, well above the exact tests' tolerance at a triangle's edges and the
// rounding of the tree's boxes, so that it meets every triangle that the box of the whole cast would have offered and
// the exact test would hit.
constexpr float kAlongSlack = 0.01f;

class TriangleVisitor : public btTriangleCallback {
 public:
  TriangleVisitor(const btTransform& toWorld, Proxy::SolidVisitor visit) : toWorld_(toWorld), visit_(visit) {}

  void processTriangle(btVector3* corners, int /*part*/, int /*index*/) override {
    visit_(
        Triangle{FromBullet(toWorld_(corners[0])), FromBullet(toWorld_(corners[1])), FromBullet(toWorld_(corners[2]))});
  }

 private:
  const btTransform& toWorld_;
  Proxy::SolidVisitor visit_;
};

bool SamePose(const Shape& a, const Shape& b) {
  return a.position.x == b.position.x && a.position.y == b.position.y && a.position.z == b.position.z &&
         a.rotation.x == b.rotation.x && a.rotation.y == b.rotation.y && a.rotation.z == b.rotation.z &&
         a.rotation.w == b.rotation.w;
}

void KeepNearer(std::optional<Touch>& nearest, const std::optional<Touch>& touch) {
  if (touch && (!nearest || touch->distance < nearest->distance)) nearest = touch;
}

}  // namespace

Proxy::Proxy(Ref<Collider> collider)
    : collider_(collider),
      transform_(collider->transform()),
      serial_(nextSerial++),
      isCharacter_(collider.As<CharacterController>()) {
  object_.setUserPointer(this);
  object_.setActivationState(ISLAND_SLEEPING);
  // The library multiplies the two sides' values, so these leave it to the body.
  object_.setFriction(1);
  object_.setRestitution(1);
  World::Get().Add(*this);
  World::Get().NoteMoved(*this);
  Watch(*transform_);
}

Proxy::~Proxy() {
  Unwatch();
  Withdraw();
  World::Get().Remove(*this);
}

void Proxy::Invalidate() {
  invalid_ = true;
  World::Get().NoteMoved(*this);
}

void Proxy::TransformMoved() {
  World::Get().NoteMoved(*this);
}

Proxy* Proxy::Of(const btCollisionObject& object) {
  return btRigidBody::upcast(&object) ? nullptr : static_cast<Proxy*>(object.getUserPointer());
}

void Proxy::Refresh() {
  const uint32_t version = transform_->version();
  if (!invalid_ && version == transformVersion_) return;
  transformVersion_ = version;

  const Shape current = collider_->WorldShape();
  const bool usable = current.IsFinite() && (current.kind != Shape::Kind::Mesh || current.triangles.size() >= 3);
  if (std::exchange(invalid_, false) || !usable || !current.SameSize(shape_)) Withdraw();
  if (!usable) return;

  rigidbody_ = collider_->attachedRigidbody();
  object_.setWorldTransform(ToBullet(current.position, current.rotation));
  btDiscreteDynamicsWorld& dynamics = World::Get().dynamics();
  if (isPlaced()) {
    // A transform can change and come back, or change only in what this collider does not follow.
    const bool moved = !SamePose(current, shape_);
    shape_.position = current.position;
    shape_.rotation = current.rotation;
    dynamics.updateSingleAabb(&object_);
    if (moved) Replaced();
  } else {
    shape_ = current;
    object_.setCollisionShape(bulletShape_.emplace(shape_).get());
    dynamics.addCollisionObject(&object_, kProxyGroup, kBodyGroup);
    Replaced();
  }
  NoteWhetherMover();
}

void Proxy::Replaced() {
  ++placement_;
  World::Get().NoteReplaced(*this);
}

void Proxy::Withdraw() {
  if (!isPlaced()) return;
  World::Get().dynamics().removeCollisionObject(&object_);
  bulletShape_.reset();
  ++placement_;
  World::Get().NoteWithdrawn(*this);
  NoteWhetherMover();
}

void Proxy::NoteWhetherMover() {
  World::Get().NoteMover(*this, isPlaced() && (rigidbody_ || isCharacter_));
}

bool Proxy::isDynamic() const {
  return rigidbody_ && !rigidbody_->isKinematic && !isCharacter_;
}

void Proxy::ForEachTriangle(const Bounds& region, SolidVisitor visit) const {
  btVector3 low;
  btVector3 high;
  btTransformAabb(ToBullet(region.min()), ToBullet(region.max()), 0, object_.getWorldTransform().inverse(), low, high);
  TriangleVisitor visitor(object_.getWorldTransform(), visit);
  static_cast<btBvhTriangleMeshShape*>(bulletShape_->get())->processAllTriangles(&visitor, low, high);
}

// The tree is walked in the same order as for a box, so the triangles met are those of the cast's box that lie along
// it, in the order that box gave them.
void Proxy::ForEachTriangleAlong(const Ray& ray, float reach, float maxDistance, SolidVisitor visit) const {
  const btTransform& toWorld = object_.getWorldTransform();
  const btTransform toLocal = toWorld.inverse();
  const btVector3 from = toLocal(ToBullet(ray.origin));
  const btVector3 to = toLocal(ToBullet(ray.GetPoint(maxDistance)));
  const btScalar across = reach + kAlongSlack;
  TriangleVisitor visitor(toWorld, visit);
  static_cast<btBvhTriangleMeshShape*>(bulletShape_->get())
      ->performConvexcast(&visitor, from, to, btVector3(-across, -across, -across), btVector3(across, across, across));
}

std::optional<Touch> Proxy::CastRay(const Ray& ray, float maxDistance) const {
  std::optional<Touch> nearest;
  ForEachSolidAlong(ray, 0, maxDistance, [&](const Solid& solid) {
    KeepNearer(nearest, physics::CastRay(ray.origin, ray.direction, maxDistance, solid));
  });
  return nearest;
}

std::optional<Touch> Proxy::CastSphere(const Ray& ray, float radius, float maxDistance) const {
  const Capsule ball{ray.origin, ray.origin, radius};
  std::optional<Touch> nearest;
  // Twice the radius, with room over the ball's own: a sweep that runs out of steps counts the ball as touching from
  // a little way off.
  ForEachSolidAlong(ray, 2 * radius, maxDistance, [&](const Solid& solid) {
    const bool startsInside = Separation(ball, solid).distance <= -radius;
    if (!startsInside) KeepNearer(nearest, Sweep(ball, ray.direction, maxDistance, solid));
  });
  return nearest;
}

RaycastHit Proxy::DescribeHit(const Touch& touch) const {
  return {collider_,   rigidbody_,   rigidbody_ ? rigidbody_->transform() : transform_,
          touch.point, touch.normal, touch.distance};
}

Bounds SweptBounds(const Ray& ray, float radius, float distance) {
  Bounds bounds(ray.origin, Vector3::zero);
  bounds.Encapsulate(ray.GetPoint(distance));
  bounds.Expand(2 * radius);
  return bounds;
}

}  // namespace quenzo::physics
