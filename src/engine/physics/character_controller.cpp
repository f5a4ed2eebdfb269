#include "engine/physics/character_controller.h"

#include <algorithm>
#include <memory>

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
  std::vector<Proxy*> proxies;  // Those met, while they are being looked at.
};

// Lends a move lists kept from earlier moves, so that their storage is reused. A move made from within another's
// report of its hits is lent lists of its own.
class SurroundingsLoan {
 public:
  SurroundingsLoan() {
    if (Spare().empty()) {
      lent_ = std::make_unique<Surroundings>();
    } else {
      lent_ = std::move(Spare().back());
      Spare().pop_back();
    }
  }
  SurroundingsLoan(const SurroundingsLoan&) = delete;
  ~SurroundingsLoan() {
    // Nothing met is held on to between moves.
    lent_->obstacles.clear();
    lent_->colliders.clear();
    lent_->proxies.clear();
    Spare().push_back(std::move(lent_));
  }

  Surroundings& operator*() const { return *lent_; }

 private:
  static std::vector<std::unique_ptr<Surroundings>>& Spare() {
    static std::vector<std::unique_ptr<Surroundings>> spare;
    return spare;
  }

  std::unique_ptr<Surroundings> lent_;
};

void Survey(const Collider& walker, const Bounds& region, Surroundings& found) {
  physics::World& world = physics::World::Get();
  world.Refresh();
  world.ForEachProxyIn(region, [&](Proxy& proxy) { found.proxies.push_back(&proxy); });
  // In order of enabling, so that the walker meets them in the same order whatever the broadphase's.
  std::ranges::sort(found.proxies, {}, &Proxy::serial);
  const int layer = walker.gameObject()->layer();
  const Ref<Transform>& walkerTransform = walker.transform();
  for (const Proxy* proxy : found.proxies) {
    if (proxy->isTrigger() || Physics::GetIgnoreLayerCollision(layer, proxy->layer())) continue;
    if (proxy->collider()->transform()->IsChildOf(walkerTransform)) continue;
    const bool pushesOut = !proxy->isCharacter() && !proxy->isDynamic();
    proxy->ForEachSolid(region, [&](const physics::Solid& solid) {
      found.obstacles.push_back({solid, pushesOut});
      found.colliders.push_back(proxy->collider());
    });
  }
  found.proxies.clear();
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
  const SurroundingsLoan loan;
  Surroundings& surroundings = *loan;
  Survey(*this, region, surroundings);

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
