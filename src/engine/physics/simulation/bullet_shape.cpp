/*
 * Builds Bullet's collision shape from a box, capsule or mesh at its world size; position and
 * rotation are left to the collision object.
 */
#include "engine/physics/simulation/bullet_shape.h"

namespace quenzo::physics {
namespace {

constexpr float kHullMargin = 0.01f;

btVector3 ScaledVertex(const Shape& mesh, int index) {
  return ToBullet(Vector3::Scale(mesh.vertices[index], mesh.size));
}

}  // namespace

BulletShape::BulletShape(const Shape& source, MeshForm form) {
  if (source.kind == Shape::Kind::Box) {
    // Bullet takes half extents, so a size of (1, 2, 3) makes a box 2 by 4 by 6.
    shape_ = std::make_unique<btBoxShape>(ToBullet(source.size));
  } else if (source.kind == Shape::Kind::Capsule && source.size.y == 0) {
    shape_ = std::make_unique<btSphereShape>(source.size.x);
  } else if (source.kind == Shape::Kind::Capsule) {
    // Bullet's height runs between the centres of the caps: radius 0.5 and size.y 0.5 give 1
    // there, 2 from tip to tip.
    shape_ = std::make_unique<btCapsuleShape>(source.size.x, 2 * source.size.y);
  } else if (form == MeshForm::Hull) {
    MakeHull(source);
  } else {
    MakeTriangles(source);
  }
}

void BulletShape::MakeTriangles(const Shape& mesh) {
  triangles_ = std::make_unique<btTriangleMesh>();
  for (size_t i = 0; i + 2 < mesh.triangles.size(); i += 3) {
    triangles_->addTriangle(ScaledVertex(mesh, mesh.triangles[i]), ScaledVertex(mesh, mesh.triangles[i + 1]),
                            ScaledVertex(mesh, mesh.triangles[i + 2]));
  }
  // The shape only points to the triangles, so they must outlive it.
  shape_ = std::make_unique<btBvhTriangleMeshShape>(triangles_.get(), true);
}

void BulletShape::MakeHull(const Shape& mesh) {
  auto hull = std::make_unique<btConvexHullShape>();
  hull->setMargin(kHullMargin);
  for (const int index : mesh.triangles) {
    // False puts off the bounds, which are worked out once below, margin included.
    hull->addPoint(ScaledVertex(mesh, index), false);
  }
  hull->recalcLocalAabb();
  shape_ = std::move(hull);
}

}  // namespace quenzo::physics
