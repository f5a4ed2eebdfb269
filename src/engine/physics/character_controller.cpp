#include "engine/physics/character_controller.h"

#include <algorithm>

#include "engine/physics/geometry/walker.h"
#include "engine/physics/physics.h"
#include "engine/physics/simulation/world.h"

namespace quenzo {
namespace {

using physics::Proxy;
using physics::Walker;

constexpr float kLeastSkin = 0.005f;
// So that a ramp built at exactly the limit can be climbed.
constexpr float kSlopeLeeway = 0.5f;
constexpr float kSteepestSlope = 85;
// Slopes can turn a move aside and lengthen it.
constexpr float kDetourFactor = 1.5f;

// The solids that a move could meet, and whose they are.
struct Surroundings {
  std::vector<Walker::Obstacle> obstacles;
  std::vector<Ref<Collider>> colliders;
};

Surroundings Survey(const Collider& walker, const Bounds& region) {
  physics::World& world = physics::World::Get();
  world.Refresh();
  Surroundings found;
  for (const Proxy* proxy : world.ProxiesIn(region)) {
    if (proxy->isTrigger() || Physics::GetIgnoreLayerCollision(walker.gameObject()->layer(), proxy->layer())) continue;
    if (proxy->collider()->transform()->IsChildOf(walker.transform())) continue;
    const bool pushesOut = !proxy->isCharacter() && !proxy->isDynamic();
    proxy->ForEachSolid(region, [&](const physics::Solid& solid) {
      found.obstacles.push_back({solid, pushesOut});
      found.colliders.push_back(proxy->collider());
    });
  }
  return found;
}

CollisionFlags FlagsOf(const Walker::Outcome& outcome) {
  return static_cast<CollisionFlags>((outcome.blockedAtSides ? kCollidedSides : 0) |
                                     (outcome.blockedAbove ? kCollidedAbove : 0) |
                                     (outcome.groundRise ? kCollidedBelow : 0));
}

// Each collider is reported at its last touch, so the ground comes last.
void ReportHits(const Ref<CharacterController>& controller, std::span<const Walker::Hit> hits,
                const Surroundings& surroundings, float moveLength) {
  for (auto hit = hits.begin(); hit != hits.end() && controller; ++hit) {
    const Ref<Collider>& collider = surroundings.colliders[hit->obstacle];
    const bool touchedAgain = std::any_of(std::next(hit), hits.end(), [&](const Walker::Hit& later) {
      return surroundings.colliders[later.obstacle] == collider;
    });
    if (!collider || touchedAgain) continue;
    controller->gameObject()->Notify(
        &ScriptBehaviour::OnControllerColliderHit,
        ControllerColliderHit{controller, collider, collider->attachedRigidbody(), collider->gameObject(),
                              collider->transform(), hit->touch.point, hit->touch.normal, hit->direction, moveLength});
  }
}

}  // namespace

QUENZO_REGISTER(CharacterController);

void CharacterController::Describe(Schema<CharacterController>& schema) {
  schema.Extends<Collider>()
      .Field("radius", &CharacterController::radius_)
      .Field("height", &CharacterController::height_)
      .Field("slopeLimit", &CharacterController::slopeLimit)
      .Field("stepOffset", &CharacterController::stepOffset)
      .Field("skinWidth", &CharacterController::skinWidth);
}

physics::Shape CharacterController::WorldShape() const {
  const Vector3 scale = WorldScale();
  return physics::Shape::Capsule(WorldCenter(), Quaternion::identity, radius_ * std::max(scale.x, scale.z),
                                 height_ * scale.y);
}

CollisionFlags CharacterController::Move(Vector3 motion) {
  const physics::Shape shape = WorldShape();
  if (!isActiveAndEnabled() || !shape.IsFinite() || !std::isfinite(motion.sqrMagnitude())) return kCollidedNowhere;

  auto capsule = std::get<physics::Capsule>(ToSolid(shape));
  capsule.radius += std::max(skinWidth, kLeastSkin);
  Bounds region = shape.WorldBounds();
  const float roomToBePushedOut = region.size().y;
  region.Expand(2 * (motion.magnitude() * kDetourFactor + stepOffset + roomToBePushedOut));
  const Surroundings surroundings = Survey(*this, region);

  const float slope = std::min(slopeLimit + kSlopeLeeway, kSteepestSlope);
  Walker walker(capsule, {std::cos(slope * Mathf::Deg2Rad), stepOffset}, surroundings.obstacles);
  const Walker::Outcome outcome = walker.Move(motion, isGrounded() ? std::optional(groundRise_) : std::nullopt);

  transform()->set_position(transform()->position() + outcome.offset);
  if (Time::deltaTime() > 0) velocity_ = outcome.offset / Time::deltaTime();
  groundRise_ = outcome.groundRise.value_or(0);
  collisionFlags_ = FlagsOf(outcome);
  ReportHits(this, outcome.hits, surroundings, motion.magnitude());
  return FlagsOf(outcome);
}

void CharacterController::set_radius(float radius) {
  radius_ = radius;
  ShapeChanged();
}

void CharacterController::set_height(float height) {
  height_ = height;
  ShapeChanged();
}

}  // namespace quenzo
