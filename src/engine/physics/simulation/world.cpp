#include "engine/physics/simulation/world.h"

#include <algorithm>

#include "engine/physics/physics.h"
#include "engine/physics/simulation/body.h"
#include "engine/scene/frame_loop.h"

namespace quenzo::physics {
namespace {

constexpr float kContactGap = 0.01f;
constexpr float kSlowestBounce = 1;  // Units a second; slower impacts come to rest.

const FrameHook kStepHook(FramePhase::Physics, [] { World::Get().Step(Time::fixedDeltaTime()); });

struct ProxyCollector : btBroadphaseRayCallback {
  bool process(const btBroadphaseProxy* entry) override {
    if (Proxy* proxy = Proxy::Of(*static_cast<btCollisionObject*>(entry->m_clientObject))) found.push_back(proxy);
    return true;
  }

  std::vector<Proxy*> TakeSorted() {
    std::ranges::sort(found, {}, &Proxy::serial);
    return std::move(found);
  }

  std::vector<Proxy*> found;
};

struct OverlapResult : btCollisionWorld::ContactResultCallback {
  btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper*, int, int,
                           const btCollisionObjectWrapper*, int, int) override {
    overlaps |= point.getDistance() <= 0;
    return 0;
  }

  bool overlaps = false;
};

Proxy* ColliderAt(const btCollisionObject& object, int partIndex) {
  const Body* body = Body::Of(object);
  return body ? body->PartAt(partIndex) : Proxy::Of(object);
}

Vector3 VelocityBeforeStep(const btCollisionObject& object) {
  const Body* body = Body::Of(object);
  return body ? body->velocityBeforeStep() : Vector3::zero;
}

bool CanTrigger(const Proxy& mover, const Proxy& other) {
  if (!mover.isTrigger() && !other.isTrigger()) return false;
  if (mover.collider()->gameObject() == other.collider()->gameObject()) return false;
  if (mover.rigidbody() && mover.rigidbody() == other.rigidbody()) return false;
  return !Physics::GetIgnoreLayerCollision(mover.layer(), other.layer());
}

}  // namespace

bool World::Dispatcher::needsCollision(const btCollisionObject* a, const btCollisionObject* b) {
  const Body* aBody = Body::Of(*a);
  const Body* bBody = Body::Of(*b);
  if (aBody && bBody) return aBody->IsStoppedBy(*bBody);
  if (aBody) return aBody->IsStoppedBy(*Proxy::Of(*b));
  if (bBody) return bBody->IsStoppedBy(*Proxy::Of(*a));
  return true;  // An overlap test.
}

World::World() {
  dynamics_.setGravity({0, 0, 0});  // Bodies add their own.
  dynamics_.setForceUpdateAllAabbs(false);
  dynamics_.getSolverInfo().m_restitutionVelocityThreshold = kSlowestBounce;
  // Overlap is always undone by moving bodies apart, never by giving them speed.
  dynamics_.getSolverInfo().m_splitImpulsePenetrationThreshold = 0;
}

World& World::Get() {
  // Never destroyed: colliders may outlive the other statics.
  static World& world = *new World;
  return world;
}

void World::Remove(Proxy& proxy) {
  NoteWithdrawn(proxy);
  if (proxy.replacedListed_) std::erase(replaced_, &proxy);
  std::erase(proxies_, &proxy);
  if (proxy.listed_) std::erase(moved_, &proxy);
  if (proxy.mover_) std::erase(movers_, &proxy);
}

void World::NoteMoved(Proxy& proxy) {
  if (std::exchange(proxy.listed_, true)) return;
  moved_.push_back(&proxy);
}

void World::NoteMover(Proxy& proxy, bool isMover) {
  if (proxy.mover_ == isMover) return;
  proxy.mover_ = isMover;
  const auto place = std::ranges::lower_bound(movers_, proxy.serial(), {}, &Proxy::serial);
  if (isMover) {
    movers_.insert(place, &proxy);
  } else {
    movers_.erase(place);
  }
  proxy.kept_ = {};
}

void World::NoteReplaced(Proxy& proxy) {
  if (std::exchange(proxy.replacedListed_, true)) return;
  replaced_.push_back(&proxy);
}

// A kept search holds every proxy whose bounds met the mover's, and perhaps some that have left since: one that has
// come into its bounds since makes the broadphase be searched again.
void World::ForgetSearchesMetByReplaced() {
  for (Proxy* mover : movers_) {
    Proxy::KeptSearch& kept = mover->kept_;
    if (!kept.valid || kept.placement != mover->placement()) continue;
    kept.valid = std::ranges::none_of(replaced_, [&](const Proxy* proxy) {
      const btBroadphaseProxy* entry = proxy->isPlaced() ? proxy->object_.getBroadphaseHandle() : nullptr;
      return entry && TestAabbAgainstAabb2(entry->m_aabbMin, entry->m_aabbMax, kept.low, kept.high);
    });
  }
  for (Proxy* proxy : replaced_) {
    proxy->replacedListed_ = false;
  }
  replaced_.clear();
}

void World::NoteWithdrawn(Proxy& proxy) {
  for (Proxy* mover : movers_) {
    Proxy::KeptSearch& kept = mover->kept_;
    if (mover == &proxy ||
        std::ranges::any_of(kept.candidates, [&](const auto& candidate) { return candidate.proxy == &proxy; })) {
      kept = {};
    }
  }
}

void World::Refresh() {
  // In order of enabling, as the simulation meets its objects in the order they were added to it.
  refreshing_.swap(moved_);
  // A transform tells its own colliders before its children's, which are mostly enabled after them.
  if (!std::ranges::is_sorted(refreshing_, {}, &Proxy::serial)) std::ranges::sort(refreshing_, {}, &Proxy::serial);
  for (Proxy* proxy : refreshing_) {
    proxy->listed_ = false;
  }
  // Proxies only ever pair with bodies: with none in the world, a proxy that moves has no pairs to look for.
  broadphase_.m_deferedcollide = bodies_.empty();
  // A refresh reads transforms and moves none, so nothing joins the list meanwhile.
  for (Proxy* proxy : refreshing_) {
    proxy->Refresh();
  }
  broadphase_.m_deferedcollide = false;
  refreshing_.clear();
}

std::vector<Proxy*> World::ProxiesIn(const Bounds& region) {
  ProxyCollector collector;
  broadphase_.aabbTest(ToBullet(region.min()), ToBullet(region.max()), collector);
  return collector.TakeSorted();
}

std::vector<Proxy*> World::ProxiesAlong(Vector3 from, Vector3 to) {
  ProxyCollector collector;
  TestRay(from, to, collector);
  return collector.TakeSorted();
}

void World::TestRay(Vector3 from, Vector3 to, btBroadphaseRayCallback& visitor) {
  const Vector3 direction = (to - from).normalized();
  for (int axis = 0; axis < 3; ++axis) {
    visitor.m_rayDirectionInverse[axis] = direction[axis] == 0 ? BT_LARGE_FLOAT : 1 / direction[axis];
    visitor.m_signs[axis] = direction[axis] < 0;
  }
  visitor.m_lambda_max = Vector3::Distance(from, to);
  const btVector3 slack(kContactGap, kContactGap, kContactGap);
  broadphase_.rayTest(ToBullet(from), ToBullet(to), visitor, -slack, slack);
}

bool World::Overlaps(const Shape& shape, Proxy& proxy) {
  if (shape.kind == Shape::Kind::Capsule) {
    const Capsule capsule = std::get<Capsule>(ToSolid(shape));
    bool overlaps = false;
    proxy.ForEachSolid(shape.WorldBounds(),
                       [&](const Solid& solid) { overlaps = overlaps || Separation(capsule, solid).distance <= 0; });
    return overlaps;
  }
  if (shape.kind == Shape::Kind::Box && proxy.shape().kind == Shape::Kind::Capsule) {
    return Separation(std::get<Capsule>(ToSolid(proxy.shape())), ToSolid(shape)).distance <= 0;
  }

  const BulletShape bulletShape(shape, BulletShape::MeshForm::Hull);
  btCollisionObject probe;
  probe.setCollisionShape(bulletShape.get());
  probe.setWorldTransform(ToBullet(shape.position, shape.rotation));
  OverlapResult result;
  dynamics_.contactPairTest(&probe, &proxy.object(), result);
  return result.overlaps;
}

void World::Step(float seconds) {
  Refresh();
  const std::vector<Proxy*> movers = Movers();
  for (Body* body : bodies_) {
    body->BeforeStep(movers, seconds);
  }
  if (bodies_.empty()) {
    // Nothing to move and no pair to meet: only the broadphase's own upkeep of its trees is left.
    broadphase_.calculateOverlappingPairs(&dispatcher_);
  } else {
    dynamics_.stepSimulation(seconds, 0);
  }
  FindContacts();
  for (Body* body : bodies_) {
    body->AfterStep();
  }
  Refresh();
  FindOverlaps(Movers());
  reporter_.Report();
}

std::vector<Proxy*> World::Movers() const {
  std::vector<Proxy*> movers;
  std::ranges::copy_if(movers_, std::back_inserter(movers), [](const Proxy* proxy) {
    return proxy->isPlaced() && (proxy->rigidbody() || proxy->isCharacter());
  });
  return movers;
}

void World::FindContacts() {
  for (int i = 0; i < dispatcher_.getNumManifolds(); ++i) {
    const btPersistentManifold& manifold = *dispatcher_.getManifoldByIndexInternal(i);
    const btCollisionObject& aObject = *manifold.getBody0();
    const btCollisionObject& bObject = *manifold.getBody1();
    if (!dispatcher_.needsCollision(&aObject, &bObject)) continue;

    const Vector3 closingVelocity = VelocityBeforeStep(bObject) - VelocityBeforeStep(aObject);
    for (int j = 0; j < manifold.getNumContacts(); ++j) {
      const btManifoldPoint& point = manifold.getContactPoint(j);
      if (point.getDistance() > kContactGap && point.getAppliedImpulse() <= 0) continue;
      reporter_.AddContact(*ColliderAt(aObject, point.m_index0), *ColliderAt(bObject, point.m_index1),
                           FromBullet(point.getPositionWorldOnA()), FromBullet(point.getPositionWorldOnB()),
                           FromBullet(point.m_normalWorldOnB), closingVelocity);
    }
  }
}

// Every mover in every step: the order in which the pairs are found does not matter, as the reporter keeps them by
// their colliders' serials.
void World::FindOverlaps(std::span<Proxy* const> movers) {
  ForgetSearchesMetByReplaced();
  for (Proxy* mover : movers) {
    if (mover->shape().kind == Shape::Kind::Capsule) {
      FindOverlapsOf(*mover);
      continue;
    }
    const Bounds region = mover->shape().WorldBounds();
    auto test = [&](Proxy& other) {
      if (CanTrigger(*mover, other) && Overlaps(mover->shape(), other)) reporter_.AddOverlap(*mover, other);
    };
    ProxyVisitor<decltype(test)> visitor(test);
    broadphase_.aabbTest(ToBullet(region.min()), ToBullet(region.max()), visitor);
  }
}

// A character stands still most of the time, and so do most of the triggers about it: the proxies that its last
// search found are tested again without searching, and each pair's overlap is worked out afresh only once one of the
// two has moved. A capsule can only overlap what lies within its bounds, and every proxy's bounds in the broadphase
// hold its whole shape with room to spare, so a proxy outside those bounds cannot be missed. Whether the pair may
// trigger at all is asked each time, as that may change without anything moving.
void World::FindOverlapsOf(Proxy& mover) {
  Proxy::KeptSearch& kept = mover.kept_;
  if (!kept.valid || kept.placement != mover.placement()) {
    const Bounds region = mover.shape().WorldBounds();
    kept.valid = true;
    kept.placement = mover.placement();
    kept.low = ToBullet(region.min());
    kept.high = ToBullet(region.max());
    kept.candidates.clear();
    auto found = [&](Proxy& other) { kept.candidates.push_back({&other, other.placement() - 1, false}); };
    ProxyVisitor<decltype(found)> visitor(found);
    broadphase_.aabbTest(kept.low, kept.high, visitor);
  }
  for (Proxy::KeptSearch::Candidate& candidate : kept.candidates) {
    Proxy& other = *candidate.proxy;
    if (!other.isPlaced() || !CanTrigger(mover, other)) continue;
    if (candidate.placement != other.placement()) {
      candidate.placement = other.placement();
      candidate.overlaps = Overlaps(mover.shape(), other);
    }
    if (candidate.overlaps) reporter_.AddOverlap(mover, other);
  }
}

}  // namespace quenzo::physics
