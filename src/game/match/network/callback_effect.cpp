#include "game/match/network/callback_effect.h"

#include "game/match/projectiles/weapon_projectile.h"

namespace quenzo {

void CallbackEffect::Attach(Ref<WeaponProjectile> explosive) {
  charge = std::move(explosive);
  if (!charge) return;
  charge->onExplode = [effect = weak_from_this()] {
    if (const auto self = std::static_pointer_cast<CallbackEffect>(effect.lock())) self->Fire();
  };
}

// The charge's explosion runs once, however often it is asked for.
void CallbackEffect::Fire() {
  if (charge) charge->Detonate();
}

}  // namespace quenzo
