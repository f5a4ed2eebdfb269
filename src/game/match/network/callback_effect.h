#pragma once

#include "engine/base/ref.h"
#include "game/items/gadgets/gadget.h"

namespace quenzo {

class WeaponProjectile;

// A thrown gadget that its owner sets off from afar: it keeps the charge it threw and answers its call.
class CallbackEffect : public ActivationGadgetBase {
 public:
  using ActivationGadgetBase::ActivationGadgetBase;

  void Attach(Ref<WeaponProjectile> explosive);
  // Sets the charge off, if it still lies about.
  void Fire();
  void Detach() { charge = nullptr; }

 private:
  Ref<WeaponProjectile> charge;
};

}  // namespace quenzo
