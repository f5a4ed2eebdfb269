// Colliders give objects a shape for queries, triggers and contacts. They follow their transforms, and count
// only while they are enabled on an active object.
#pragma once

#include <memory>
#include <vector>

#include "engine/base/math.h"
#include "engine/scene/scene.h"

namespace quenzo {

class Rigidbody;
struct RaycastHit;

namespace physics {
class Proxy;
struct Shape;
}  // namespace physics

class Collider : public Behaviour {
 public:
  static void Describe(Schema<Collider>& schema);

  // The world-space box around the shape.
  Bounds bounds() const;

  // The body on this object or the nearest one above it.
  Ref<Rigidbody> attachedRigidbody() const;

  // Casts a ray against this collider alone. A ray that starts inside misses.
  bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) const;

  // The point of the shape nearest to `point`; `point` itself when it lies inside.
  Vector3 ClosestPoint(Vector3 point) const;

  // The shape as it stands in the world now.
  virtual physics::Shape WorldShape() const = 0;

  // In the object's own space.
  Vector3 center() const { return center_; }
  void set_center(Vector3 center);

  // A trigger stops nothing; it reports what enters and leaves it.
  bool isTrigger = false;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void ShapeChanged();
  Vector3 WorldCenter() const;
  Vector3 WorldScale() const;  // Never negative.

 private:
  friend class Rigidbody;

  const physics::Proxy* PlacedProxy() const;

  Vector3 center_;
  std::shared_ptr<physics::Proxy> proxy_;
  // The body found last, with the tree it was looked for in and that tree's version then: a body comes, goes or
  // changes parents only with a change to the tree, so while the tree stays as it was the answer holds.
  mutable Ref<Rigidbody> foundBody_;
  mutable int foundInTree_ = 0;
  mutable uint64_t foundAtVersion_ = 0;
};

class BoxCollider : public Collider {
 public:
  static void Describe(Schema<BoxCollider>& schema);
  physics::Shape WorldShape() const override;

  Vector3 size() const { return size_; }
  void set_size(Vector3 size);

 private:
  Vector3 size_{1, 1, 1};
};

class SphereCollider : public Collider {
 public:
  static void Describe(Schema<SphereCollider>& schema);
  physics::Shape WorldShape() const override;

  float radius() const { return radius_; }
  void set_radius(float radius);

 private:
  float radius_ = 0.5f;
};

class CapsuleCollider : public Collider {
 public:
  static void Describe(Schema<CapsuleCollider>& schema);
  physics::Shape WorldShape() const override;

  float radius() const { return radius_; }
  void set_radius(float radius);

  // From tip to tip.
  float height() const { return height_; }
  void set_height(float height);

  // The axis it lies along: 0 x, 1 y, 2 z.
  int direction() const { return direction_; }
  void set_direction(int axis);

 private:
  float radius_ = 0.5f;
  float height_ = 2;
  int direction_ = 1;
};

// A surface of triangles, solid from both sides. On a moving rigid body it acts as its convex hull. Prefer
// boxes where they will do: a turned box makes a ramp.
class MeshCollider : public Collider {
 public:
  static void Describe(Schema<MeshCollider>& schema);
  physics::Shape WorldShape() const override;

  // Three indices a triangle.
  void SetMesh(std::vector<Vector3> vertices, std::vector<int> triangles);

 private:
  std::vector<Vector3> vertices_;
  std::vector<int> triangles_;
};

}  // namespace quenzo
