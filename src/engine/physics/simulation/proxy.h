// An enabled collider's presence in the world: its shape, kept in step with its transform.
#pragma once

#include <memory>
#include <optional>
#include <type_traits>

#include "engine/physics/collider.h"
#include "engine/physics/geometry/solid.h"
#include "engine/physics/simulation/bullet_shape.h"
#include "engine/scene/transform.h"

namespace quenzo::physics {

inline constexpr float kLongestCast = 20'000;

class Proxy final : public std::enable_shared_from_this<Proxy>, private TransformWatcher {
 public:
  // Calls a function of the caller's without copying it, for as long as the call that is handed it lasts.
  class SolidVisitor {
   public:
    template <class Visit>
      requires(!std::is_same_v<std::remove_cv_t<Visit>, SolidVisitor>)
    SolidVisitor(Visit& visit)  // NOLINT(google-explicit-constructor)
        : target_(const_cast<void*>(static_cast<const void*>(&visit))),
          call_([](void* target, const Solid& solid) { (*static_cast<Visit*>(target))(solid); }) {}

    void operator()(const Solid& solid) const { call_(target_, solid); }

   private:
    void* target_;
    void (*call_)(void*, const Solid&);
  };

  explicit Proxy(Ref<Collider> collider);
  Proxy(const Proxy&) = delete;
  ~Proxy();

  // Null for the object of a rigid body.
  static Proxy* Of(const btCollisionObject& object);

  // Makes the next refresh take the shape afresh.
  void Invalidate();
  void Refresh();

  // False while the collider has no usable shape. The rest describes it as of the last refresh.
  bool isPlaced() const { return bulletShape_.has_value(); }
  const Ref<Collider>& collider() const { return collider_; }
  const Ref<Rigidbody>& rigidbody() const { return rigidbody_; }
  const Shape& shape() const { return shape_; }
  btCollisionObject& object() { return object_; }
  int serial() const { return serial_; }  // Rises in order of enabling.
  int layer() const { return collider_->gameObject()->layer(); }
  bool isTrigger() const { return collider_->isTrigger; }
  // Changes whenever the proxy is placed, moved or turned, or withdrawn.
  uint32_t placement() const { return placement_; }
  bool isCharacter() const { return isCharacter_; }
  // Whether the simulation moves it.
  bool isDynamic() const;

  // The convex pieces that may lie within `region`.
  template <class Visit>
  void ForEachSolid(const Bounds& region, Visit&& visit) const {
    if (shape_.kind != Shape::Kind::Mesh) return visit(ToSolid(shape_));
    ForEachTriangle(region, SolidVisitor(visit));
  }
  // Those that may lie within `reach` of the ray from its origin to `maxDistance` along it: a mesh's are found by
  // walking its tree along the ray, not through the box that holds the whole ray, which a long slanting shot makes
  // hold most of a map.
  template <class Visit>
  void ForEachSolidAlong(const Ray& ray, float reach, float maxDistance, Visit&& visit) const {
    if (shape_.kind != Shape::Kind::Mesh) return visit(ToSolid(shape_));
    ForEachTriangleAlong(ray, reach, maxDistance, SolidVisitor(visit));
  }
  std::optional<Touch> CastRay(const Ray& ray, float maxDistance) const;
  std::optional<Touch> CastSphere(const Ray& ray, float radius, float maxDistance) const;
  RaycastHit DescribeHit(const Touch& touch) const;

 private:
  friend class World;

  // What a mover's last search of the broadphase for triggers found, for as long as the answer holds.
  struct KeptSearch {
    struct Candidate {
      Proxy* proxy;
      uint32_t placement;  // Of the candidate, when `overlaps` was found.
      bool overlaps;
    };
    bool valid = false;
    uint32_t placement = 0;  // Of the mover.
    btVector3 low;
    btVector3 high;
    std::vector<Candidate> candidates;
  };

  void ForEachTriangle(const Bounds& region, SolidVisitor visit) const;
  void ForEachTriangleAlong(const Ray& ray, float reach, float maxDistance, SolidVisitor visit) const;
  void TransformMoved() override;
  void Withdraw();
  void Replaced();
  void NoteWhetherMover();

  Ref<Collider> collider_;
  Ref<Transform> transform_;
  Ref<Rigidbody> rigidbody_;
  Shape shape_;
  std::optional<BulletShape> bulletShape_;
  btCollisionObject object_;
  int serial_ = 0;
  uint32_t transformVersion_ = 0;
  uint32_t placement_ = 0;
  KeptSearch kept_;
  bool invalid_ = true;
  bool isCharacter_ = false;
  bool listed_ = false;          // Among the world's moved proxies.
  bool mover_ = false;           // Among the world's movers, as of the last refresh.
  bool replacedListed_ = false;  // Among the world's proxies replaced since its last search for overlaps.
};

// The box that a ball covers on its way along a ray.
Bounds SweptBounds(const Ray& ray, float radius, float distance);

}  // namespace quenzo::physics
