#pragma once

#include "engine/base/ref.h"
#include "game/items/gadgets/gadget.h"

namespace quenzo {

class WeaponProjectile;

// A thrown gadget that its owner sets off from afar.
class CallbackEffect : public ActivationGadgetBase {
 public:
  using ActivationGadgetBase::ActivationGadgetBase;

  void Attach(Ref<WeaponProjectile> explosive);
};

}  // namespace quenzo
