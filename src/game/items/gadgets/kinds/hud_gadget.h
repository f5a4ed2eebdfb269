#pragma once

#include "game/items/gadgets/gadget.h"

namespace quenzo {

class NetworkedDeployable;

// A gadget that is set down and left behind. There is one of it out at a time, and both timers start when it is placed.
class DeployableGadgetRecord : public PlayerGadgetBase {
 public:
  using PlayerGadgetBase::PlayerGadgetBase;

  void Use() override { TakeAway(); }
  // Once recharged, it may be moved even while the last one stands.
  bool IsReady() const override { return rechargeLeft == 0; }

  void AttachDeployable(Ref<NetworkedDeployable> deployable);
  void OnDeployableDestroyed();

 protected:
  void OnEffectEnded() override { TakeAway(); }

 private:
  void TakeAway();

  Ref<NetworkedDeployable> heldDeployable;
};

// Opens the HUD's panel for choosing where it goes.
class HudGadget : public DeployableGadgetRecord {
 public:
  using DeployableGadgetRecord::DeployableGadgetRecord;

  void Use() override;
};

}  // namespace quenzo
