#pragma once

#include "game/items/gadgets/gadget.h"

namespace quenzo {

// Is taken in hand when the button goes down, and thrown when it comes up.
class ActivatorGadget : public ActivationGadgetBase {
 public:
  using ActivationGadgetBase::ActivationGadgetBase;

  void Use() override;
  void Release() override;
};

// Is taken out and set off in one go.
class TimedActivationGadget : public ActivationGadgetBase {
 public:
  using ActivationGadgetBase::ActivationGadgetBase;

  void Use() override;
};

}  // namespace quenzo
