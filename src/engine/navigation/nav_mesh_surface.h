// Gives a scene its walkable ground, worked out from the colliders that stand still: those that are not triggers
// and belong to no rigid body, character controller or agent. The work is done when a path or an agent first
// needs it, so scenes without enemies or pets never pay for it. The surface enabled last is the one in use.
#pragma once

#include <memory>

#include "engine/scene/layers.h"
#include "engine/scene/scene.h"

namespace quenzo {

namespace navigation {
class Ground;
}

// The walker that the ground is made for.
struct NavMeshSettings {
  float agentRadius = 0.4f;
  float agentHeight = 1.8f;
  float agentClimb = 0.55f;
  float agentSlope = 46;  // Degrees.
  float cellSize = 0.2f;  // Grows by itself on very large maps.
};

class NavMeshSurface : public Behaviour, public NavMeshSettings {
 public:
  static void Describe(Schema<NavMeshSurface>& schema);

  // The ground of the surface in use, built if need be; null when there is none.
  static std::shared_ptr<navigation::Ground> CurrentGround();

  // Builds now, as the colliders and links stand: behind a loading screen, or after the map has changed.
  void Build();

  // Take only the colliders on this object and below it. Maps set this, so that props of the game never count.
  bool onlyChildren = false;
  LayerMask layerMask = ~0;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  bool built_ = false;
  std::shared_ptr<navigation::Ground> ground_;
};

}  // namespace quenzo
