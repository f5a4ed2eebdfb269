#pragma once

#include <string>

#include "engine/scene/scene.h"

namespace quenzo {

class PlayerController;

// A deployable (a turret, a wall, the peaceful scene's music box ...) carried before the player's feet while he
// chooses where to put it, beside his PlayerController. Meanwhile the placer is the item in hand, in the carrying
// slot; the weapon held before, or the one chosen meanwhile, is taken up again once the deployable is put down or the
// placing is given up.
class DeployableCarrier : public ScriptBehaviour {
 public:
  static void Describe(Schema<DeployableCarrier>& schema);

  // Takes up the deployable of that item tag, with the placer in hand.
  void TakeUp(std::string itemTag);
  // The placer is in hand: the deployable is made on every device, out of sight until it hangs at the carry point.
  void SpawnCarried();
  // Puts it down where it hangs, and takes the weapon up again.
  void PutDown();
  // Gives the placing up: the deployable goes on every device, and the weapon comes back.
  void GiveUp();
  // The deployable goes on every device, if one is carried.
  void DestroyCarried();

  bool IsCarrying() const { return returnSlot >= 0; }
  // The weapon to take up again afterwards.
  void set_ReturnSlot(int slot) { returnSlot = slot; }
  Ref<GameObject> get_Deployable() const { return deployable; }
  Ref<GameObject> get_Placer() const { return placer; }
  Ref<GameObject> get_CarryPoint() const { return carryPoint; }

 private:
  Ref<PlayerController> player;
  Ref<GameObject> placer;      // The item in hand while a deployable is carried.
  Ref<GameObject> carryPoint;  // Where the deployable hangs.
  Ref<GameObject> deployable;
  std::string deployableTag;
  int returnSlot = -1;
};

}  // namespace quenzo
