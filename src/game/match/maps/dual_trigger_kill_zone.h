#pragma once

#include "engine/scene/scene.h"

namespace quenzo {

// Half of a pair of trigger volumes that kills the local player standing in both at once, whichever came first: a
// crusher whose two jaws must both close on him. Only the primary's slots are used.
class DualTriggerKillZone : public ScriptBehaviour {
 public:
  static void Describe(Schema<DualTriggerKillZone>& schema);

  static void CheckOccupants(const Ref<DualTriggerKillZone>& zone);

  bool isPrimary = false;
  Ref<DualTriggerKillZone> partner;  // Set on the secondary.
  Ref<GameObject> firstOccupant;
  Ref<GameObject> secondOccupant;

 private:
  void OnTriggerEnter(Ref<Collider> other) override;
  void OnTriggerExit(Ref<Collider> other) override;
};

}  // namespace quenzo
