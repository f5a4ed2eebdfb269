#pragma once

#include "game/items/gadgets/gadget.h"

namespace quenzo {

// The gadgets that call one of the player's powers.

// Is not spent when there is nothing to heal.
class HealGadget : public PlayerGadgetBase {
 public:
  using PlayerGadgetBase::PlayerGadgetBase;

  void Use() override;
};

// Takes the player back along their trail.
class TeleportGadget : public PlayerGadgetBase {
 public:
  using PlayerGadgetBase::PlayerGadgetBase;

  void Use() override;
};

// Jams the gadgets of the enemies nearby.
class PlayerEffectGadget : public PlayerGadgetBase {
 public:
  using PlayerGadgetBase::PlayerGadgetBase;

  void Use() override;
};

// Burns everything in a long box ahead of the player.
class AreaDamageGadget : public PlayerGadgetBase {
 public:
  using PlayerGadgetBase::PlayerGadgetBase;

  void Use() override;
};

// Strikes the ground round the player at the rules' interval while it lasts.
class PulseGadget : public PlayerGadgetBase {
 public:
  using PlayerGadgetBase::PlayerGadgetBase;

  void Use() override;

 private:
  void OnTick() override;
  void OnEffectEnded() override { StartRecharge(); }

  float nextPulseTime = 0;
};

// Ignores the button. When its owner dies, it marks the spot for them to rise again.
class PositionMarkGadget : public PlayerGadgetBase {
 public:
  using PlayerGadgetBase::PlayerGadgetBase;

  void Use() override {}
  void OnOwnerDied(bool killedSelf) override;
};

}  // namespace quenzo
