// Gives a scene its walkable ground, worked out from the colliders that stand still: those that are not triggers
// and belong to no rigid body, character controller or agent. The work is done when a path or an agent first
// needs it, so scenes without enemies or pets never pay for it, or ahead, in a scene built but not yet woken. The
// surface enabled last is the one in use.
#pragma once

#include <memory>

#include "engine/scene/layers.h"
#include "engine/scene/scene.h"

namespace quenzo {

class GameObject;

namespace navigation {
class Ground;
struct GroundInputs;
}  // namespace navigation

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

  // Builds the ground of the surfaces in a scene built but not yet woken (`holder` holds its objects), from what will
  // stand still once it wakes. The first question after it wakes takes that ground if its colliders and links still
  // stand as they did, and builds it afresh if not. Only surfaces that take their own children can: the rest take
  // colliders from the whole scene, which is not yet there.
  static void BuildAheadIn(const GameObject& holder);

  // Take only the colliders on this object and below it. Maps set this, so that props of the game never count.
  bool onlyChildren = false;
  LayerMask layerMask = ~0;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  // What the ground is built from; a surface still asleep takes the colliders that are switched on.
  navigation::GroundInputs Gather(bool awake, const GameObject* holder) const;

  bool built_ = false;
  std::shared_ptr<navigation::Ground> ground_;
  // What a ground built ahead was built from, until the first question checks it.
  std::shared_ptr<navigation::GroundInputs> builtAheadFrom_;
};

}  // namespace quenzo
