// Works out one move of an upright capsule among solids: up, then sideways, then down.
#pragma once

#include <optional>
#include <span>
#include <vector>

#include "engine/physics/geometry/solid.h"

namespace quenzo::physics {

class Walker {
 public:
  struct Obstacle {
    Solid solid;
    bool pushesOut = true;  // False for things that may overlap the walker without shoving it.
  };

  struct Settings {
    float leastGroundNormalY = 0;  // The cosine of the slope limit.
    float stepOffset = 0;
  };

  struct Hit {
    size_t obstacle = 0;
    Touch touch;
    Vector3 direction;
  };

  struct Outcome {
    Vector3 offset;
    bool blockedAtSides = false;
    bool blockedAbove = false;
    // When it stands on something: how far above its lowest point.
    std::optional<float> groundRise;
    std::vector<Hit> hits;
  };

  // `capsule.a` is the lower end.
  Walker(const Capsule& capsule, const Settings& settings, std::span<const Obstacle> obstacles)
      : start_(capsule), settings_(settings), obstacles_(obstacles) {}

  // `groundRise` is that of the previous move.
  Outcome Move(Vector3 motion, std::optional<float> groundRise);

 private:
  void ClimbOutIfBuried();
  void PushOut();
  void Rise(float distance);
  void Walk(Vector3 motion, std::optional<float> groundRise);
  void SlideSideways(Vector3 motion);
  bool StepOver(Vector3 motion, float groundRise);
  void Fall(float distance);
  void FeelForGround();

  Touch DeepestOverlap(Vector3 offset) const;
  std::optional<Hit> Cast(Vector3 direction, float distance) const;
  std::optional<Hit> Advance(Vector3 motion);
  bool TryStand(const Hit& hit);
  bool IsLedge(const Hit& hit) const;
  bool IsWalkable(Vector3 normal) const { return normal.y >= settings_.leastGroundNormalY; }
  float FeetHeight() const { return start_.a.y + outcome_.offset.y - start_.radius; }

  Capsule start_;
  Settings settings_;
  std::span<const Obstacle> obstacles_;
  Outcome outcome_;
};

}  // namespace quenzo::physics
