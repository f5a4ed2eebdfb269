// An enabled Rigidbody's part in the simulation. The component's fields and transform are the truth: they are
// copied in before each step and out after it.
#pragma once

#include <btBulletDynamicsCommon.h>

#include <memory>
#include <span>
#include <vector>

#include "engine/physics/rigidbody.h"
#include "engine/physics/simulation/proxy.h"

namespace quenzo::physics {

class Body {
 public:
  explicit Body(Ref<Rigidbody> rigidbody);
  Body(const Body&) = delete;
  ~Body();

  // Null for the object of a collider.
  static const Body* Of(const btCollisionObject& object);

  // `movers` are all the colliders that belong to bodies.
  void BeforeStep(std::span<Proxy* const> movers, float seconds);
  void AfterStep();

  // The rest is valid from BeforeStep until scripts run again.
  bool IsStoppedBy(const Proxy& other) const;
  bool IsStoppedBy(const Body& other) const;
  Proxy* PartAt(int index) const;
  Vector3 velocityBeforeStep() const { return velocityBeforeStep_; }

 private:
  struct Part {
    Proxy* proxy = nullptr;
    int serial = 0;
    Shape local;  // Relative to the body's transform.
  };

  std::vector<Part> GatherParts(std::span<Proxy* const> movers) const;
  bool HasSameParts(const std::vector<Part>& parts) const;
  void Rebuild(std::vector<Part> parts);
  void Withdraw();
  void CopyIn(float seconds);
  Vector3 StopAtFirstObstacle(Vector3 from, Vector3 to) const;

  Ref<Rigidbody> rigidbody_;
  std::vector<Part> parts_;
  std::vector<BulletShape> partShapes_;
  std::unique_ptr<btCompoundShape> compound_;
  std::unique_ptr<btRigidBody> simulated_;  // Null while kinematic.
  Vector3 centerOfMass_;                    // Relative to the transform.
  Vector3 centerBeforeStep_;
  Vector3 velocityBeforeStep_;
};

}  // namespace quenzo::physics
