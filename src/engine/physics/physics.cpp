/*
 * Answers casts and overlap queries against the world's proxies, and holds the table of layers
 * that ignore each other. The public casts narrow down to `CastNearest` or `CastAll`, and the
 * volume queries to `Overlapping`. Each of these refreshes the `World` before asking it for
 * candidates, drops those that the `Filter` refuses, and tests the rest exactly. The layer table
 * is shared by the whole process but plays no part in queries, which go by their own mask;
 * simulated bodies read it through `GetIgnoreLayerCollision`.
 */
#include "engine/physics/physics.h"

#include <algorithm>
#include <array>

#include "engine/physics/simulation/world.h"
#include "engine/scene/layers.h"

namespace quenzo {
namespace {

using physics::Proxy;
using physics::Shape;
using physics::World;

constexpr std::string_view kSettingsFile = "physics.yaml";

// For each layer, those that it passes through.
class LayerMatrix {
 public:
  // Built on first use, so the settings file is read when a layer pair is first asked about or
  // changed.
  static LayerMatrix& Get() {
    static LayerMatrix matrix;
    return matrix;
  }

  bool Ignores(int layer, int otherLayer) const { return At(ignored_, layer).Contains(otherLayer); }

  // Writes both halves of the pair, which lets `Ignores` look at only one. `Set(3, 5, true)` sets
  // bit 5 in the mask of layer 3 and bit 3 in that of layer 5. With equal layers both references
  // name one mask, and the second write repeats the first.
  void Set(int layer, int otherLayer, bool ignore) {
    LayerMask& mask = At(ignored_, layer);
    LayerMask& otherMask = At(ignored_, otherLayer);
    mask = ignore ? mask | 1 << otherLayer : mask & ~(1 << otherLayer);
    otherMask = ignore ? otherMask | 1 << layer : otherMask & ~(1 << layer);
  }

 private:
  LayerMatrix() {
    if (!ContentFiles::Find(kSettingsFile)) return;
    const ContentNode settings = ContentFiles::Load(kSettingsFile);
    settings.AllowKeys({"ignore"});
    for (const auto& [name, others] : settings["ignore"].Entries()) {
      const int layer = LayerMask::ReadLayer(ContentNode::MakeScalar(name, others));
      const auto mask = others.As<LayerMask>();
      for (int other = 0; other < LayerMask::kLayerCount; ++other) {
        // Only ever adds, so naming a pair under one of its layers is enough and naming it under
        // both does no harm. It must not go through `Get`, whose static is still being constructed
        // here.
        if (mask.Contains(other)) Set(layer, other, true);
      }
    }
  }

  std::array<LayerMask, LayerMask::kLayerCount> ignored_;
};

struct Filter {
  bool Passes(const Proxy& proxy) const {
    return layers.Contains(proxy.layer()) && (triggers == Physics::Triggers::Collide || !proxy.isTrigger());
  }

  LayerMask layers;
  Physics::Triggers triggers;
};

// A radius of 0 casts a ray.
std::vector<RaycastHit> CastAll(const Ray& given, float radius, float maxDistance, Filter filter) {
  const Ray ray(given.origin, given.direction);
  // Brings the default infinite distance down to a finite one, which the end point and the swept
  // bounds are computed from.
  maxDistance = std::min(maxDistance, physics::kLongestCast);
  // Written as a negated test so that NaN fails it too: `std::min` hands a NaN distance through,
  // and NaN > 0 is false.
  if (!(maxDistance > 0 && ray.direction.sqrMagnitude() > 0 && std::isfinite(ray.origin.sqrMagnitude()))) return {};

  World& world = World::Get();
  world.Refresh();
  const std::vector<Proxy*> candidates = radius > 0 ? world.ProxiesIn(physics::SweptBounds(ray, radius, maxDistance))
                                                    : world.ProxiesAlong(ray.origin, ray.GetPoint(maxDistance));
  std::vector<RaycastHit> hits;
  for (const Proxy* proxy : candidates) {
    if (!filter.Passes(*proxy)) continue;
    const auto touch = radius > 0 ? proxy->CastSphere(ray, radius, maxDistance) : proxy->CastRay(ray, maxDistance);
    if (touch) hits.push_back(proxy->DescribeHit(*touch));
  }
  // Stable, so hits at equal distances stay in the order in which the world gave their proxies.
  std::ranges::stable_sort(hits, {}, &RaycastHit::distance);
  return hits;
}

// What `CastAll` would give first: the nearest hit, and of those equally near, the proxy enabled first. Without
// `hit`, whether anything is hit at all.
bool CastNearest(const Ray& given, float radius, float maxDistance, Filter filter, RaycastHit* hit) {
  // Cleared ahead of the early return, so a rejected ray leaves no stale result behind.
  if (hit) *hit = {};
  const Ray ray(given.origin, given.direction);
  maxDistance = std::min(maxDistance, physics::kLongestCast);
  if (!(maxDistance > 0 && ray.direction.sqrMagnitude() > 0 && std::isfinite(ray.origin.sqrMagnitude()))) return false;

  World& world = World::Get();
  world.Refresh();
  const Proxy* nearest = nullptr;
  physics::Touch nearestTouch;
  const auto meet = [&](const Proxy& proxy) {
    // Without `hit` the first touch settles the answer, and the remaining candidates are passed
    // over untested.
    if ((nearest && !hit) || !filter.Passes(proxy)) return;
    const auto touch = radius > 0 ? proxy.CastSphere(ray, radius, maxDistance) : proxy.CastRay(ray, maxDistance);
    if (!touch) return;
    // The serial breaks ties, so the result does not depend on the order of visits: after a touch
    // at distance 2 by serial 7, one at 2 by serial 4 replaces it.
    const bool nearer = !nearest || touch->distance < nearestTouch.distance ||
                        (touch->distance == nearestTouch.distance && proxy.serial() < nearest->serial());
    if (!nearer) return;
    nearest = &proxy;
    nearestTouch = *touch;
  };
  if (radius > 0) {
    world.ForEachProxyIn(physics::SweptBounds(ray, radius, maxDistance), meet);
  } else {
    world.ForEachProxyAlong(ray.origin, ray.GetPoint(maxDistance), meet);
  }
  if (nearest && hit) *hit = nearest->DescribeHit(nearestTouch);
  return nearest != nullptr;
}

// Bounds pick the candidates and `World::Overlaps` decides. The filter runs first to spare refused
// proxies the exact test.
std::vector<Ref<Collider>> Overlapping(const Shape& shape, Filter filter) {
  if (!shape.IsFinite()) return {};
  World& world = World::Get();
  world.Refresh();
  std::vector<Ref<Collider>> colliders;
  for (Proxy* proxy : world.ProxiesIn(shape.WorldBounds())) {
    if (filter.Passes(*proxy) && world.Overlaps(shape, *proxy)) colliders.push_back(proxy->collider());
  }
  return colliders;
}

}  // namespace

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int layerMask, Triggers triggers) {
  return CastNearest(ray, 0, maxDistance, {layerMask, triggers}, &hit);
}

bool Physics::Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance, int layerMask,
                      Triggers triggers) {
  return Raycast(Ray(origin, direction), hit, maxDistance, layerMask, triggers);
}

bool Physics::Raycast(Vector3 origin, Vector3 direction, float maxDistance, int layerMask, Triggers triggers) {
  return CastNearest(Ray(origin, direction), 0, maxDistance, {layerMask, triggers}, nullptr);
}

bool Physics::Linecast(Vector3 start, Vector3 end, RaycastHit& hit, int layerMask, Triggers triggers) {
  // A segment of no length gives a maximum distance of 0, which `CastNearest` rejects, so it hits
  // nothing.
  return Raycast(start, end - start, hit, Vector3::Distance(start, end), layerMask, triggers);
}

bool Physics::Linecast(Vector3 start, Vector3 end, int layerMask, Triggers triggers) {
  return Raycast(start, end - start, Vector3::Distance(start, end), layerMask, triggers);
}

bool Physics::SphereCast(const Ray& ray, float radius, RaycastHit& hit, float maxDistance, int layerMask,
                         Triggers triggers) {
  // A radius of 0 or less is cast as a plain ray.
  return CastNearest(ray, radius, maxDistance, {layerMask, triggers}, &hit);
}

std::vector<RaycastHit> Physics::RaycastAll(const Ray& ray, float maxDistance, int layerMask, Triggers triggers) {
  return CastAll(ray, 0, maxDistance, {layerMask, triggers});
}

std::vector<Ref<Collider>> Physics::OverlapSphere(Vector3 center, float radius, int layerMask, Triggers triggers) {
  return Overlapping(Shape::Sphere(center, radius), {layerMask, triggers});
}

std::vector<Ref<Collider>> Physics::OverlapBox(Vector3 center, Vector3 halfExtents, Quaternion orientation,
                                               int layerMask, Triggers triggers) {
  return Overlapping(Shape::Box(center, orientation, halfExtents), {layerMask, triggers});
}

void Physics::IgnoreLayerCollision(int layer, int otherLayer, bool ignore) {
  // Replaces what the settings file said of this pair, in both directions.
  LayerMatrix::Get().Set(layer, otherLayer, ignore);
}

bool Physics::GetIgnoreLayerCollision(int layer, int otherLayer) {
  return LayerMatrix::Get().Ignores(layer, otherLayer);
}

}  // namespace quenzo
