#include "engine/physics/geometry/walker.h"

#include <algorithm>

namespace quenzo::physics {
namespace {

constexpr int kMostSlides = 6;
constexpr int kMostPushes = 4;
constexpr float kLeastMove = 0.00001f;
constexpr float kToleratedOverlap = 0.002f;
constexpr float kClimbOutStep = 0.1f;
constexpr float kLeastStepGain = 0.01f;  // As a share of the move.
constexpr float kGroundReach = 0.01f;
constexpr float kStepTolerance = 0.005f;
// Whether an edge has ground behind it is found by looking down just inside it.
constexpr float kLedgeInset = 0.01f;
constexpr float kLedgeLookHeight = 0.05f;
// Below this share of a fall achieved, the walker is wedged, and may stand.
constexpr float kWedgedShare = 0.05f;

Vector3 Flat(Vector3 v) {
  return {v.x, 0, v.z};
}

Vector3 AlongPlane(Vector3 motion, Vector3 normal) {
  return motion - normal * Vector3::Dot(motion, normal);
}

}  // namespace

Walker::Outcome Walker::Move(Vector3 motion, std::optional<float> groundRise) {
  ClimbOutIfBuried();
  PushOut();
  if (motion.y > 0) {
    Rise(motion.y);
    Walk(Flat(motion), std::nullopt);
  } else {
    Walk(Flat(motion), groundRise);
    Fall(-motion.y);
    if (!outcome_.groundRise) FeelForGround();
  }
  return outcome_;
}

// Inside a floor of many pieces, the shortest way out of each leads into the next; the way out of all is up.
void Walker::ClimbOutIfBuried() {
  if (DeepestOverlap(Vector3::zero).distance > -start_.radius) return;
  const float height = start_.b.y - start_.a.y + 2 * start_.radius;
  for (float lift = kClimbOutStep; lift < height; lift += kClimbOutStep) {
    const Capsule lifted = start_.MovedBy(Vector3::up * lift);
    const bool meetsCeiling = std::ranges::any_of(obstacles_, [&](const Obstacle& obstacle) {
      return Separation(start_, obstacle.solid).distance >= 0 &&
             Separation(lifted, obstacle.solid).distance < -kToleratedOverlap;
    });
    if (meetsCeiling) return;
    if (DeepestOverlap(Vector3::up * lift).distance >= -kToleratedOverlap) {
      outcome_.offset.y = lift;
      return;
    }
  }
}

// The push is itself a sweep, so being shoved by one thing never takes the walker through another.
void Walker::PushOut() {
  for (int push = 0; push < kMostPushes; ++push) {
    const Touch deepest = DeepestOverlap(outcome_.offset);
    if (deepest.distance >= -kToleratedOverlap) return;

    const Vector3 goal = outcome_.offset - deepest.normal * deepest.distance;
    if (const auto hit = Advance(goal - outcome_.offset)) {
      Advance(AlongPlane(goal - outcome_.offset, hit->touch.normal));
    }
  }
}

void Walker::Rise(float distance) {
  Vector3 remaining = Vector3::up * distance;
  for (int slide = 0; slide < kMostSlides && remaining.y > 0; ++slide) {
    const Vector3 goal = outcome_.offset + remaining;
    const auto hit = Advance(remaining);
    if (!hit) return;
    outcome_.hits.push_back(*hit);
    if (IsWalkable(-hit->touch.normal)) {
      outcome_.blockedAbove = true;
      return;
    }
    remaining = AlongPlane(goal - outcome_.offset, hit->touch.normal);
  }
}

// When a wall gets in the way, tries again over the top of it, and keeps whichever went further.
void Walker::Walk(Vector3 motion, std::optional<float> groundRise) {
  const Outcome before = outcome_;
  SlideSideways(motion);
  if (!outcome_.blockedAtSides || !groundRise || settings_.stepOffset <= 0) return;

  Outcome slid = std::exchange(outcome_, before);
  const bool stepped = StepOver(motion, *groundRise);
  const float gained = Vector3::Dot(outcome_.offset - slid.offset, motion) / motion.sqrMagnitude();
  if (!stepped || gained < kLeastStepGain) outcome_ = std::move(slid);
}

void Walker::SlideSideways(Vector3 motion) {
  Vector3 remaining = motion;
  for (int slide = 0; slide < kMostSlides; ++slide) {
    const Vector3 goal = outcome_.offset + remaining;
    const auto hit = Advance(remaining);
    if (!hit) return;
    outcome_.hits.push_back(*hit);

    const Vector3 normal = hit->touch.normal;
    remaining = Flat(goal - outcome_.offset);
    if (IsWalkable(normal)) {
      remaining.y = -Vector3::Dot(remaining, normal) / normal.y;  // Up the slope, at the same pace over the ground.
      continue;
    }
    outcome_.blockedAtSides = true;
    remaining = AlongPlane(remaining, Flat(normal).normalized());
    if (Vector3::Dot(remaining, motion) <= 0) return;  // In a corner.
  }
}

bool Walker::StepOver(Vector3 motion, float groundRise) {
  const float startHeight = FeetHeight();
  Advance(Vector3::up * settings_.stepOffset);
  SlideSideways(motion);
  const auto landing = Advance(Vector3::down * (FeetHeight() - startHeight + kGroundReach));
  if (!landing) return true;  // Clean over something low and thin.
  const float climbed = landing->touch.point.y - (startHeight + groundRise);
  return climbed <= settings_.stepOffset + kStepTolerance && (IsWalkable(landing->touch.normal) || IsLedge(*landing));
}

void Walker::Fall(float distance) {
  const float startHeight = FeetHeight();
  Vector3 remaining = Vector3::down * distance;
  std::optional<Hit> slope;
  for (int slide = 0; slide < kMostSlides && remaining.y < 0; ++slide) {
    const Vector3 goal = outcome_.offset + remaining;
    const auto hit = Advance(remaining);
    if (!hit) return;
    if (TryStand(*hit)) return;
    outcome_.hits.push_back(*hit);
    slope = hit;
    remaining = AlongPlane(goal - outcome_.offset, hit->touch.normal);
  }
  if (!slope) return;
  outcome_.blockedAtSides = true;
  if (startHeight - FeetHeight() < distance * kWedgedShare) outcome_.groundRise = 0;
}

// Keeps a walker grounded through moves that do not press it down.
void Walker::FeelForGround() {
  if (const auto hit = Cast(Vector3::down, kGroundReach)) TryStand(*hit);
}

Touch Walker::DeepestOverlap(Vector3 offset) const {
  Touch deepest;
  for (const Obstacle& obstacle : obstacles_) {
    if (!obstacle.pushesOut) continue;
    const Touch gap = Separation(start_.MovedBy(offset), obstacle.solid);
    if (gap.distance < deepest.distance) deepest = gap;
  }
  return deepest;
}

std::optional<Walker::Hit> Walker::Cast(Vector3 direction, float distance) const {
  const Capsule capsule = start_.MovedBy(outcome_.offset);
  std::optional<Hit> nearest;
  for (size_t index = 0; index < obstacles_.size(); ++index) {
    const auto touch = Sweep(capsule, direction, distance, obstacles_[index].solid);
    if (!touch) continue;
    // Of two things touched at once, the one met more squarely is what stops the move.
    if (nearest && touch->distance == distance && Vector3::Dot(touch->normal - nearest->touch.normal, direction) >= 0) {
      continue;
    }
    nearest = Hit{index, *touch, direction};
    distance = touch->distance;
  }
  return nearest;
}

std::optional<Walker::Hit> Walker::Advance(Vector3 motion) {
  const float distance = motion.magnitude();
  if (distance < kLeastMove) return {};
  const auto hit = Cast(motion / distance, distance);
  outcome_.offset += hit ? hit->direction * hit->touch.distance : motion;
  return hit;
}

bool Walker::TryStand(const Hit& hit) {
  if (!IsWalkable(hit.touch.normal) && !IsLedge(hit)) return false;
  outcome_.groundRise = hit.touch.point.y - FeetHeight();
  outcome_.hits.push_back(hit);
  return true;
}

// The round foot meets the edge of a step at a steep angle, though the step itself is level.
bool Walker::IsLedge(const Hit& hit) const {
  if (hit.touch.point.y - FeetHeight() > settings_.stepOffset + kStepTolerance) return false;
  const Vector3 above =
      hit.touch.point - Flat(hit.touch.normal).normalized() * kLedgeInset + Vector3::up * kLedgeLookHeight;
  return std::ranges::any_of(obstacles_, [&](const Obstacle& obstacle) {
    const auto top = CastRay(above, Vector3::down, kLedgeLookHeight + 2 * kLedgeInset, obstacle.solid);
    return top && IsWalkable(top->normal);
  });
}

}  // namespace quenzo::physics
