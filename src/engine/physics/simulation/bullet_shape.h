// Translates shapes and maths into the simulation library's terms.
#pragma once

#include <btBulletCollisionCommon.h>

#include <memory>

#include "engine/physics/geometry/shape.h"

namespace quenzo::physics {

inline btVector3 ToBullet(Vector3 v) {
  return {v.x, v.y, v.z};
}

inline btTransform ToBullet(Vector3 position, Quaternion rotation) {
  return btTransform({rotation.x, rotation.y, rotation.z, rotation.w}, ToBullet(position));
}

inline Vector3 FromBullet(const btVector3& v) {
  return {v.x(), v.y(), v.z()};
}

inline Quaternion FromBullet(const btQuaternion& q) {
  return {q.x(), q.y(), q.z(), q.w()};
}

// A shape at its world size, about its own origin.
class BulletShape {
 public:
  enum class MeshForm { Triangles, Hull };

  explicit BulletShape(const Shape& source, MeshForm form = MeshForm::Triangles);

  btCollisionShape* get() const { return shape_.get(); }

 private:
  void MakeTriangles(const Shape& mesh);
  void MakeHull(const Shape& mesh);

  std::unique_ptr<btTriangleMesh> triangles_;
  std::unique_ptr<btCollisionShape> shape_;
};

}  // namespace quenzo::physics
