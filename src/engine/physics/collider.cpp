/*
 * Turns a collider's fields and transform into a world-space shape, and answers ray and
 * nearest-point queries about it. The subclasses supply WorldShape; the queries work on a
 * physics::Proxy that this collider holds only between OnEnable and OnDisable. A setter must store
 * its value and then call ShapeChanged, which invalidates that proxy, and PlacedProxy refreshes it
 * before a query reads it.
 */
#include "engine/physics/collider.h"

#include <algorithm>

#include "engine/physics/collision.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/simulation/proxy.h"
#include "engine/scene/tree_versions.h"

namespace quenzo {

using physics::Shape;

QUENZO_REGISTER(BoxCollider);
QUENZO_REGISTER(SphereCollider);
QUENZO_REGISTER(CapsuleCollider);
QUENZO_REGISTER(MeshCollider);

void Collider::Describe(Schema<Collider>& schema) {
  schema.Field("center", &Collider::center_).Field("isTrigger", &Collider::isTrigger);
}

// Worked out afresh from WorldShape and not from the proxy, so it also answers while the collider
// is disabled.
Bounds Collider::bounds() const {
  return WorldShape().WorldBounds();
}

Ref<Rigidbody> Collider::attachedRigidbody() const {
  // Every moved collider asks it in each step, and a character of each collider it meets; most live in trees that
  // stay as they are for many frames.
  if (!transform()) return nullptr;
  const Ref<Transform> root = transform()->root();
  const uint64_t version = TreeVersion(root);
  // A search that found nothing is remembered as well, so a tree without a body is not walked
  // again until its version changes.
  if (foundInTree_ == root.Id() && foundAtVersion_ == version) return foundBody_;
  foundInTree_ = root.Id();
  foundAtVersion_ = version;
  foundBody_ = nullptr;
  // Walked here rather than gathered by a search of the parents.
  for (Ref<Transform> above = transform(); above; above = above->parent()) {
    if (Ref<Rigidbody> body = above->GetComponent<Rigidbody>()) {
      foundBody_ = body;
      break;
    }
  }
  return foundBody_;
}

bool Collider::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) const {
  const physics::Proxy* proxy = PlacedProxy();
  const auto touch = proxy ? proxy->CastRay(ray, std::min(maxDistance, physics::kLongestCast)) : std::nullopt;
  // A miss, or a collider without a placed proxy, resets `hit`, so nothing from an earlier cast
  // stays in it.
  hit = touch ? proxy->DescribeHit(*touch) : RaycastHit{};
  return touch.has_value();
}

Vector3 Collider::ClosestPoint(Vector3 point) const {
  const physics::Proxy* proxy = PlacedProxy();
  if (!proxy) return point;
  std::optional<Vector3> closest;
  proxy->ForEachSolid(bounds(), [&](const physics::Solid& solid) {
    const Vector3 candidate = physics::ClosestPoint(solid, point);
    if (!closest || Vector3::Distance(candidate, point) < Vector3::Distance(*closest, point)) closest = candidate;
  });
  return closest.value_or(point);
}

void Collider::set_center(Vector3 center) {
  center_ = center;
  ShapeChanged();
}

void Collider::OnEnable() {
  proxy_ = std::make_shared<physics::Proxy>(this);
}

void Collider::OnDisable() {
  proxy_.reset();
}

void Collider::ShapeChanged() {
  if (proxy_) proxy_->Invalidate();
}

const physics::Proxy* Collider::PlacedProxy() const {
  // Refresh comes before isPlaced is asked, so that the answer fits the collider as it now stands.
  // The pointer handed out is borrowed and lasts no longer than the proxy.
  if (proxy_) proxy_->Refresh();
  return proxy_ && proxy_->isPlaced() ? proxy_.get() : nullptr;
}

Vector3 Collider::WorldCenter() const {
  return transform()->TransformPoint(center_);
}

Vector3 Collider::WorldScale() const {
  const Vector3 scale = transform()->lossyScale();
  // The larger of each component and its negative is its absolute value: a scale of (-2, 1, 3)
  // gives (2, 1, 3).
  return Vector3::Max(scale, -scale);
}

void BoxCollider::Describe(Schema<BoxCollider>& schema) {
  schema.Extends<Collider>().Field("size", &BoxCollider::size_);
}

Shape BoxCollider::WorldShape() const {
  return Shape::Box(WorldCenter(), transform()->rotation(), Vector3::Scale(size_, WorldScale()) / 2);
}

void BoxCollider::set_size(Vector3 size) {
  size_ = size;
  ShapeChanged();
}

void SphereCollider::Describe(Schema<SphereCollider>& schema) {
  schema.Extends<Collider>().Field("radius", &SphereCollider::radius_);
}

Shape SphereCollider::WorldShape() const {
  const Vector3 scale = WorldScale();
  // The largest scale counts for all axes, so the shape stays a ball: radius 0.5 under a scale of
  // (1, 3, 2) becomes 1.5.
  return Shape::Capsule(WorldCenter(), transform()->rotation(), radius_ * std::max({scale.x, scale.y, scale.z}), 0);
}

void SphereCollider::set_radius(float radius) {
  radius_ = radius;
  ShapeChanged();
}

void CapsuleCollider::Describe(Schema<CapsuleCollider>& schema) {
  schema.Extends<Collider>()
      .Field("radius", &CapsuleCollider::radius_)
      .Field("height", &CapsuleCollider::height_)
      .Field("direction", &CapsuleCollider::direction_);
}

Shape CapsuleCollider::WorldShape() const {
  const int axis = std::clamp(direction_, 0, 2);
  Vector3 along;
  along[axis] = 1;
  const Vector3 scale = WorldScale();
  // The two axes across the capsule, wrapping past z; the larger scale sets its width. Lying along
  // x with radius 0.5 and height 2, under a scale of (3, 1, 2), it gets radius 1 and height 6.
  const float girth = std::max(scale[(axis + 1) % 3], scale[(axis + 2) % 3]);
  const Quaternion rotation = transform()->rotation() * Quaternion::FromToRotation(Vector3::up, along);
  return Shape::Capsule(WorldCenter(), rotation, radius_ * girth, height_ * scale[axis]);
}

void CapsuleCollider::set_radius(float radius) {
  radius_ = radius;
  ShapeChanged();
}

void CapsuleCollider::set_height(float height) {
  height_ = height;
  ShapeChanged();
}

void CapsuleCollider::set_direction(int axis) {
  direction_ = axis;
  ShapeChanged();
}

void MeshCollider::Describe(Schema<MeshCollider>& schema) {
  schema.Extends<Collider>().Field("vertices", &MeshCollider::vertices_).Field("triangles", &MeshCollider::triangles_);
}

Shape MeshCollider::WorldShape() const {
  Shape shape{Shape::Kind::Mesh, WorldCenter(), transform()->rotation(), transform()->lossyScale()};
  // MeshVertex reads vertices by index without a check, so a single bad index leaves the shape
  // with no triangles at all. The spans borrow this collider's vectors and hold only until SetMesh
  // replaces them.
  if (std::ranges::all_of(triangles_, [&](int index) { return index >= 0 && index < std::ssize(vertices_); })) {
    shape.vertices = vertices_;
    shape.triangles = triangles_;
  } else {
    Log::Error("{}: a triangle of the mesh collider names a vertex that it lacks", Path());
  }
  return shape;
}

void MeshCollider::SetMesh(std::vector<Vector3> vertices, std::vector<int> triangles) {
  vertices_ = std::move(vertices);
  triangles_ = std::move(triangles);
  ShapeChanged();
}

}  // namespace quenzo
