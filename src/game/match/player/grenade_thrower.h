#pragma once

#include <memory>
#include <string>

#include "engine/scene/scene.h"

namespace quenzo {

class Gadget;
class PlayerController;

// The throw of a grenade or of a gadget of the throwing slot, beside the PlayerController: the item is taken in hand
// in the throwing slot, wound up for as long as the item asks, thrown along the view, and the hand goes back to the
// weapon it held. It also keeps the grenades left for the match, which are saved as the player's own between matches.
class GrenadeThrower : public ScriptBehaviour {
 public:
  static void Describe(Schema<GrenadeThrower>& schema);

  // The item of that tag goes into the hand; nothing while a deployable is being placed.
  void Begin(std::string itemTag);
  // Throws once the wind-up is over.
  void Finish();
  // The hand goes back to the weapon it held before.
  void End();
  // The item in hand has just become the one to throw: a grenade waits out of sight for the throw.
  void PrepareGrenade();
  bool IsThrowing() const { return inProgress; }
  const std::string& get_ItemTag() const { return itemTag; }
  Ref<GameObject> get_Grenade() const { return grenade; }

  // The gadget in the throwing slot, or null.
  static std::shared_ptr<Gadget> ThrowingGadget();

  int get_GrenadesLeft() const { return grenadesLeft; }
  void set_GrenadesLeft(int value) { grenadesLeft = value; }
  // Nobody starts a life without a grenade.
  void TopUpStored();
  // The match starts with the stored grenades, or none in the training and the last-standing mode.
  void LoadStored();
  void SaveStored();

 private:
  static bool ThrowsBurstGadget();
  void LockAim(bool locked);
  void StartSequence();
  void Release();

  Ref<PlayerController> player;
  bool inProgress = false;
  float startTime = 0;  // Real time.
  std::string itemTag;
  int slotBefore = 0;
  Ref<GameObject> grenade;  // In hand, waiting for the throw.
  int grenadesLeft = 0;
  int savedGrenades = 0;
};

}  // namespace quenzo
