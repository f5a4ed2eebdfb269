// Walks its object over the walkable ground to a destination, keeping clear of other agents. It keeps the object
// on the ground, `baseOffset` above it; disable it to move the object freely. Away from any ground it stands
// still and refuses destinations.
#pragma once

#include <memory>

#include "engine/navigation/nav_mesh.h"
#include "engine/navigation/off_mesh_link.h"
#include "engine/scene/scene.h"

namespace quenzo {

class FrameHook;

namespace navigation {
class Corridor;
}

class NavMeshAgent : public Behaviour {
 public:
  static void Describe(Schema<NavMeshAgent>& schema);

  // Plans at once; cheap enough to call every frame. False when the agent or the target is far from the ground.
  bool SetDestination(Vector3 target);
  bool SetPath(const NavMeshPath& path);
  void ResetPath();

  // Pauses the walk, keeping the path; a new destination does not resume it.
  void Stop() { isStopped = true; }
  void Resume() { isStopped = false; }

  // Puts the agent on the ground nearest to `position` and drops its path. False when there is none near.
  bool Warp(Vector3 position);

  // Puts the agent at the far end of the link it is on, and lets it walk on.
  void CompleteOffMeshLink();

  bool isOnNavMesh();
  bool hasPath() const { return hasPath_; }
  NavMeshPath path() const;
  Vector3 destination() const;
  float remainingDistance() const;
  Vector3 velocity() const { return velocity_; }
  bool isOnOffMeshLink() const { return link_.valid; }
  OffMeshLinkData currentOffMeshLinkData() const { return link_; }

  float speed = 3.5f;
  float acceleration = 20;
  float angularSpeed = 360;  // Degrees a second.
  float stoppingDistance = 0;
  float radius = 0.4f;  // The room it claims from other agents.
  float baseOffset = 0;
  int areaMask = NavMesh::AllAreas;
  bool isStopped = false;
  bool updateRotation = true;
  // When false the agent waits on a link, leaving its transform alone, until CompleteOffMeshLink.
  bool autoTraverseOffMeshLink = true;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  static void StepAll();
  static const FrameHook kFrameHook;

  bool Attach();
  bool PlaceNear(Vector3 position);
  void FollowTransform();
  void Walk(float seconds);
  void Step(float seconds);
  void CrossLink(float seconds);
  Vector3 Steer(float seconds);
  Vector3 Separation(float seconds) const;
  void Face(Vector3 direction, float seconds);
  void PlaceTransform();

  std::shared_ptr<navigation::Corridor> corridor_;
  Vector3 placedAt_;  // Where the agent last put its transform; any difference is someone else's doing.
  Vector3 velocity_;
  float pace_ = 0;  // The speed gathered, which the short last stride up to a corner does not lose.
  OffMeshLinkData link_;
  bool hasPath_ = false;
};

}  // namespace quenzo
