// Every enabled collider and rigid body, and the fixed step that moves them. Each collider stands in the broad
// phase as a motionless proxy, for queries, triggers and bodies to meet; a moving body is a second object that
// carries copies of its colliders' shapes.
#pragma once

#include <btBulletDynamicsCommon.h>

#include <span>
#include <vector>

#include "engine/physics/simulation/proxy.h"
#include "engine/physics/simulation/touch_reporter.h"

namespace quenzo::physics {

class Body;

inline constexpr int kProxyGroup = 1;
inline constexpr int kBodyGroup = 2;

class World {
 public:
  static World& Get();

  void Add(Proxy& proxy) { proxies_.push_back(&proxy); }
  void Remove(Proxy& proxy);
  void Add(Body& body) { bodies_.push_back(&body); }
  void Remove(Body& body) { std::erase(bodies_, &body); }

  // Brings every proxy up to date with its transform. Call it before a query. Only those whose transform or shape
  // has changed since their last refresh are visited.
  void Refresh();
  // For a proxy whose transform or shape may have changed.
  void NoteMoved(Proxy& proxy);
  // How many proxies the next refresh will visit.
  size_t movedCount() const { return moved_.size(); }
  // For a proxy that may have become, or stopped being, placed with a rigid body or as a character.
  void NoteMover(Proxy& proxy, bool isMover);
  // For a proxy just placed, moved or turned, and for one just taken out of the broadphase.
  void NoteReplaced(Proxy& proxy);
  void NoteWithdrawn(Proxy& proxy);

  // The proxies whose bounds are met, in order of enabling.
  std::vector<Proxy*> ProxiesIn(const Bounds& region);
  std::vector<Proxy*> ProxiesAlong(Vector3 from, Vector3 to);
  // The same, each handed to `found` in the broadphase's own order, none gathered.
  template <class Found>
  void ForEachProxyIn(const Bounds& region, Found&& found);
  template <class Found>
  void ForEachProxyAlong(Vector3 from, Vector3 to, Found&& found);

  bool Overlaps(const Shape& shape, Proxy& proxy);

  void Step(float seconds);

  btDiscreteDynamicsWorld& dynamics() { return dynamics_; }

 private:
  // Asks the components which pairs are solid to each other, since that may change at any time.
  class Dispatcher : public btCollisionDispatcher {
   public:
    using btCollisionDispatcher::btCollisionDispatcher;
    bool needsCollision(const btCollisionObject* a, const btCollisionObject* b) override;
    bool needsResponse(const btCollisionObject* a, const btCollisionObject* b) override { return needsCollision(a, b); }
  };

  // Hands each proxy found to a function, in the broadphase's own order, without gathering them.
  template <class Found>
  struct ProxyVisitor : btBroadphaseRayCallback {
    explicit ProxyVisitor(Found& found) : found(found) {}

    bool process(const btBroadphaseProxy* entry) override {
      if (Proxy* proxy = Proxy::Of(*static_cast<btCollisionObject*>(entry->m_clientObject))) found(*proxy);
      return true;
    }

    Found& found;
  };

  World();

  // Sets up `visitor` for a ray from `from` to `to` and passes it along the ray.
  void TestRay(Vector3 from, Vector3 to, btBroadphaseRayCallback& visitor);

  std::vector<Proxy*> Movers() const;
  void FindContacts();
  void FindOverlaps(std::span<Proxy* const> movers);
  void FindOverlapsOf(Proxy& mover);
  void ForgetSearchesMetByReplaced();

  btDefaultCollisionConfiguration configuration_;
  Dispatcher dispatcher_{&configuration_};
  btDbvtBroadphase broadphase_;
  btSequentialImpulseConstraintSolver solver_;
  btDiscreteDynamicsWorld dynamics_{&dispatcher_, &broadphase_, &solver_, &configuration_};
  std::vector<Proxy*> proxies_;
  std::vector<Proxy*> moved_;
  std::vector<Proxy*> refreshing_;
  std::vector<Proxy*> movers_;    // In order of enabling.
  std::vector<Proxy*> replaced_;  // Since the last search for overlaps.
  std::vector<Body*> bodies_;
  TouchReporter reporter_;
};

template <class Found>
void World::ForEachProxyIn(const Bounds& region, Found&& found) {
  ProxyVisitor<std::remove_reference_t<Found>> visitor(found);
  broadphase_.aabbTest(ToBullet(region.min()), ToBullet(region.max()), visitor);
}

template <class Found>
void World::ForEachProxyAlong(Vector3 from, Vector3 to, Found&& found) {
  ProxyVisitor<std::remove_reference_t<Found>> visitor(found);
  TestRay(from, to, visitor);
}

}  // namespace quenzo::physics
