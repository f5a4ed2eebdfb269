/*
 * Measures distances and casts rays and capsules against boxes, triangles and capsules. Each solid
 * is treated as a sharp core plus a rounding radius, so the searches work on cores and add the
 * radii at the end. Separation finds the gap between a capsule and a solid, or a way out when they
 * overlap, and Sweep calls it repeatedly to advance a moving capsule until it touches. A ray
 * against a capsule is itself a sweep, of a capsule with no length or radius.
 */
#include "engine/physics/geometry/solid.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace quenzo::physics {
namespace {

constexpr float kTouching = 0.0002f;
// Below this distance two points count as one, since their difference no longer gives a dependable
// direction. It is also the slack at a triangle's edges.
constexpr float kCoincident = 0.00005f;
// A motion that closes in on a surface more slowly than this counts as sliding along it.
constexpr float kGrazing = 0.0005f;
// Eighteen halvings narrow the axis to 1/262144 of its length, under 0.00001 for an axis 2 long.
constexpr int kBisections = 18;
constexpr int kSweepSteps = 24;

float Dot(Vector3 a, Vector3 b) {
  return Vector3::Dot(a, b);
}

Vector3 NormalOf(const Triangle& triangle) {
  const Vector3 cross = Vector3::Cross(triangle.b - triangle.a, triangle.c - triangle.a);
  const float area = cross.magnitude();
  // A triangle without area gets a zero normal, which Covers turns down, so ClosestOnCore falls
  // back on its edges.
  return area > 0 ? cross / area : Vector3::zero;
}

// Whether the point, dropped onto the triangle's plane, lands within its edges.
bool Covers(const Triangle& triangle, Vector3 normal, Vector3 point) {
  const auto inside = [&](Vector3 from, Vector3 to) {
    const Vector3 edge = to - from;
    // The cross product grows with the edge's length, so the slack is scaled by it too and stays
    // the same distance for long and short edges.
    return Dot(Vector3::Cross(edge, point - from), normal) >= -kCoincident * edge.magnitude();
  };
  return normal.sqrMagnitude() > 0 && inside(triangle.a, triangle.b) && inside(triangle.b, triangle.c) &&
         inside(triangle.c, triangle.a);
}

Vector3 ClosestOnSegment(Vector3 a, Vector3 b, Vector3 point) {
  const Vector3 axis = b - a;
  const float lengthSquared = axis.sqrMagnitude();
  // Balls and rays have both ends in one place; dividing by their length would give no number.
  if (lengthSquared == 0) return a;
  return a + axis * std::clamp(Dot(point - a, axis) / lengthSquared, 0.0f, 1.0f);
}

// A solid's core is the solid less its rounding: a capsule's is its segment.
Vector3 ClosestOnCore(const Capsule& capsule, Vector3 point) {
  return ClosestOnSegment(capsule.a, capsule.b, point);
}

// Works back from the point, not out from the centre, so that a huge box costs no precision.
Vector3 ClosestOnCore(const Box& box, Vector3 point) {
  Vector3 closest = point;
  for (int axis = 0; axis < 3; ++axis) {
    const float along = Dot(point - box.center, box.axes[axis]);
    // Takes off only what sticks out: with a half extent of 1, a point 3 along the axis moves back
    // by 2, and one at 0.5 does not move.
    closest -= box.axes[axis] * (along - std::clamp(along, -box.halfExtents[axis], box.halfExtents[axis]));
  }
  return closest;
}

Vector3 ClosestOnCore(const Triangle& triangle, Vector3 point) {
  const Vector3 normal = NormalOf(triangle);
  if (Covers(triangle, normal, point)) return point - normal * Dot(point - triangle.a, normal);
  return std::ranges::min(
      {ClosestOnSegment(triangle.a, triangle.b, point), ClosestOnSegment(triangle.b, triangle.c, point),
       ClosestOnSegment(triangle.c, triangle.a, point)},
      {}, [&](Vector3 candidate) { return (candidate - point).sqrMagnitude(); });
}

float RoundingOf(const Solid& solid) {
  const auto* capsule = std::get_if<Capsule>(&solid);
  return capsule ? capsule->radius : 0;
}

// The distance to a convex core is convex along a segment, so its least is found by halving.
template <typename Core>
Vector3 NearestOnAxis(const Capsule& capsule, const Core& core) {
  const Vector3 axis = capsule.b - capsule.a;
  // True where going on towards b no longer brings the point nearer. Inside the core the
  // difference is zero, which counts as receding, so an axis that pierces the core yields about
  // the point where it enters.
  const auto recedes = [&](Vector3 point) { return Dot(point - ClosestOnCore(core, point), axis) >= 0; };
  if (recedes(capsule.a)) return capsule.a;
  if (!recedes(capsule.b)) return capsule.b;
  Vector3 low = capsule.a;
  Vector3 high = capsule.b;
  // `low` still approaches and `high` already recedes at each round, so the nearest point stays
  // between them.
  for (int i = 0; i < kBisections; ++i) {
    const Vector3 middle = (low + high) / 2;
    (recedes(middle) ? high : low) = middle;
  }
  return high;
}

// The way out through one of the planes offered, for a capsule whose very axis is inside a solid.
class Escape {
 public:
  Escape(const Capsule& capsule, Vector3 point) : capsule_(capsule), best_{.point = point} {}

  void Offer(Vector3 normal, Vector3 onPlane) {
    // How far the capsule must move along the normal for its deeper end to clear the plane: radius
    // 0.5 with ends at -0.1 and 0.9 gives 0.6.
    const float depth =
        capsule_.radius - std::min(Dot(capsule_.a - onPlane, normal), Dot(capsule_.b - onPlane, normal));
    // Better to rise out of a floor than to drop through it.
    const float cost = depth * (1 - normal.y / 2);
    // Straight up costs half the depth and straight down one and a half times: rising 0.6 costs
    // 0.3 and beats a sideways 0.4. On a tie the earlier offer stays.
    if (cost >= bestCost_) return;
    bestCost_ = cost;
    best_.normal = normal;
    best_.distance = -depth;
  }

  Touch best() const { return best_; }

 private:
  Capsule capsule_;
  Touch best_;
  float bestCost_ = std::numeric_limits<float>::infinity();
};

void OfferWaysOut(const Box& box, Escape& escape) {
  for (int axis = 0; axis < 3; ++axis) {
    for (const Vector3 normal : {box.axes[axis], -box.axes[axis]}) {
      escape.Offer(normal, box.center + normal * box.halfExtents[axis]);
    }
  }
}

void OfferWaysOut(const Triangle& triangle, Escape& escape) {
  // Both sides are offered, as a triangle has no inside of its own.
  escape.Offer(NormalOf(triangle), triangle.a);
  escape.Offer(-NormalOf(triangle), triangle.a);
}

void OfferWaysOut(const Capsule& capsule, Escape& escape) {
  escape.Offer(Vector3::right, (capsule.a.x > capsule.b.x ? capsule.a : capsule.b) + Vector3::right * capsule.radius);
}

std::optional<Touch> CastRayAt(const Box& box, Vector3 origin, Vector3 direction, float maxDistance) {
  Touch entry{.distance = -std::numeric_limits<float>::infinity()};
  float exit = maxDistance;
  for (int axis = 0; axis < 3; ++axis) {
    const float along = Dot(origin - box.center, box.axes[axis]);
    const float rate = Dot(direction, box.axes[axis]);
    // A ray parallel to these two faces either runs outside them for good or is not limited by
    // them.
    if (rate == 0) {
      if (std::abs(along) > box.halfExtents[axis]) return {};
      continue;
    }
    const float nearSide = rate > 0 ? -1.0f : 1.0f;
    // The ray is inside the box once it has passed the last near face and until it reaches the
    // first far one. From 3 before the centre at rate 1, a half extent of 1 is entered at 2 and
    // left at 4.
    const float reached = (nearSide * box.halfExtents[axis] - along) / rate;
    if (reached > entry.distance) entry = {origin + direction * reached, box.axes[axis] * nearSide, reached};
    exit = std::min(exit, (-nearSide * box.halfExtents[axis] - along) / rate);
  }
  // A negative entry means that the ray starts inside or the box lies behind. `exit` began at
  // maxDistance, so an entry beyond that fails here too.
  if (entry.distance < 0 || entry.distance > exit) return {};
  return entry;
}

std::optional<Touch> CastRayAt(const Triangle& triangle, Vector3 origin, Vector3 direction, float maxDistance) {
  const Vector3 normal = NormalOf(triangle);
  const float rate = Dot(direction, normal);
  // Also catches a triangle without area, whose normal is zero, before the division.
  if (rate == 0) return {};
  const float distance = Dot(triangle.a - origin, normal) / rate;
  const Vector3 point = origin + direction * distance;
  if (distance < 0 || distance > maxDistance || !Covers(triangle, normal, point)) return {};
  return Touch{point, rate < 0 ? normal : -normal, distance};
}

std::optional<Touch> CastRayAt(const Capsule& capsule, Vector3 origin, Vector3 direction, float maxDistance) {
  // Without this a start inside could be reported by Sweep as a touch at distance 0.
  if (Vector3::Distance(origin, ClosestOnCore(capsule, origin)) < capsule.radius) return {};
  return Sweep({origin, origin, 0}, direction, maxDistance, capsule);
}

}  // namespace

Solid ToSolid(const Shape& shape) {
  const Vector3 up = shape.rotation * Vector3::up;
  if (shape.kind == Shape::Kind::Capsule) {
    return Capsule{shape.position - up * shape.size.y, shape.position + up * shape.size.y, shape.size.x};
  }
  // Any kind but a capsule is read as a box with `size` as half extents, so a mesh, whose size is
  // a scale, must not be passed.
  return Box{shape.position,
             {shape.rotation * Vector3::right, up, shape.rotation * Vector3::forward},
             {shape.size.x, shape.size.y, shape.size.z}};
}

Vector3 ClosestPoint(const Solid& solid, Vector3 point) {
  const Vector3 onCore = std::visit([&](const auto& core) { return ClosestOnCore(core, point); }, solid);
  // Goes from the core towards the point by the radius at most, and stops at the point if it lies
  // within.
  return Vector3::MoveTowards(onCore, point, RoundingOf(solid));
}

Touch Separation(const Capsule& capsule, const Solid& solid) {
  const float rounding = RoundingOf(solid);
  const auto measure = [&](const auto& core) -> Touch {
    const Vector3 onAxis = NearestOnAxis(capsule, core);
    const Vector3 onCore = ClosestOnCore(core, onAxis);
    const float apart = Vector3::Distance(onAxis, onCore);
    // The axis itself has reached the core, so the line between the two gives no normal.
    if (apart < kCoincident) {
      Escape escape(capsule, onCore);
      OfferWaysOut(core, escape);
      return escape.best();
    }
    const Vector3 normal = (onAxis - onCore) / apart;
    // An axis 0.8 from the core of a capsule of radius 0.2 leaves a moving capsule of radius 0.5 a
    // gap of 0.1. Overlap makes the distance negative.
    return {onCore + normal * rounding, normal, apart - rounding - capsule.radius};
  };
  return std::visit(measure, solid);
}

// Each step goes as far as the plane that parts the two, so it can never overshoot.
std::optional<Touch> Sweep(const Capsule& capsule, Vector3 direction, float maxDistance, const Solid& solid) {
  float travelled = 0;
  for (int step = 0;; ++step) {
    const Touch gap = Separation(capsule.MovedBy(direction * travelled), solid);
    const float closing = -Dot(gap.normal, direction);
    // Tested before the gap, so a capsule that already touches or overlaps can still slide along
    // or move away.
    if (closing < kGrazing) return {};
    // When the steps run out, the place reached so far counts as the touch, which ends the loop.
    if (gap.distance < kTouching || step == kSweepSteps) return Touch{gap.point, gap.normal, travelled};
    // Only the part of the motion along the normal closes the gap: a gap of 1 at a closing of 0.5
    // allows 2.
    travelled += gap.distance / closing;
    if (travelled > maxDistance) return {};
  }
}

std::optional<Touch> CastRay(Vector3 origin, Vector3 direction, float maxDistance, const Solid& solid) {
  return std::visit([&](const auto& piece) { return CastRayAt(piece, origin, direction, maxDistance); }, solid);
}

}  // namespace quenzo::physics
