#pragma once

#include "engine/scene/scene.h"

namespace quenzo {

class PlayerController;

// A zone that pulls players and creatures towards its centre. While enabled it is one of the match's `effectZones`.
class RangeFalloff : public ScriptBehaviour {
 public:
  static void Describe(Schema<RangeFalloff>& schema);

  // The strength of the pull: from nearValue down to farValue between the radii, 0 outside, and kTooClose inside.
  float Evaluate(float sqrDistance) const;
  static constexpr float kTooClose = -1;

  void Register();
  void Unregister();
  // For every player of the room.
  void DestroyNetworked();

  Ref<PlayerController> owner;
  float outerRadius = 15;
  float innerRadius = 2;
  float nearValue = 10;
  float farValue = 1;

 private:
  void OnEnable() override { Register(); }
  void OnDisable() override { Unregister(); }
};

}  // namespace quenzo
