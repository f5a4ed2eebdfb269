#pragma once

#include "engine/scene/scene.h"

namespace quenzo {

// One end of a pair of teleporters: the local player who walks in comes out at its partner's exit point, turned to
// face away from the partner's pad. Other players follow through the synchronised state.
class Teleporter : public ScriptBehaviour {
 public:
  static void Describe(Schema<Teleporter>& schema);

  static constexpr char kPlayerColliderName[] = "BodyCollider";

  // Degrees about the player's own vertical axis between this pad's exit and the partner's.
  static float TurnBetween(float ownExitYaw, float partnerExitYaw);

  Ref<Teleporter> partner;
  Ref<Transform> exitPoint;

 private:
  void Start() override;
  void OnTriggerEnter(Ref<Collider> other) override;
};

}  // namespace quenzo
