#pragma once

#include <vector>

#include "engine/scene/scene.h"

namespace quenzo {

class PetBehaviour;
class PlayerController;

// A place near the player where a pet may stand or hover.
struct PetAnchor {
  static void Describe(Schema<PetAnchor>& schema);

  bool occupied = false;
  Ref<Transform> anchor;
};

// The pet of a player, beside his PlayerController. The local player's pet is spawned at the first free anchor of its
// kind, on the ground or in the air, and changed whenever another is chosen in the armoury.
class PetKeeper : public ScriptBehaviour {
 public:
  static void Describe(Schema<PetKeeper>& schema);

  // Spawns the chosen pet, or replaces one that is no longer chosen. Not in the last-standing mode nor on the range.
  void SpawnPet();
  void SetPet(Ref<GameObject> object);
  Ref<PetBehaviour> get_Pet() const { return pet; }
  Ref<GameObject> get_PetObject() const { return petObject; }
  Ref<Transform> FirstFreeGroundAnchor() const;
  Ref<Transform> FirstFreeAirAnchor() const;

  std::vector<PetAnchor> groundAnchors;
  std::vector<PetAnchor> airAnchors;

 private:
  Ref<PlayerController> player;
  Ref<PetBehaviour> pet;
  Ref<GameObject> petObject;
};

}  // namespace quenzo
