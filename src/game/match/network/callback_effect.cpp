#include "game/match/network/callback_effect.h"

#include "engine/base/unbuilt.h"

namespace quenzo {

void CallbackEffect::Attach(Ref<WeaponProjectile>) {
  Unbuilt();
}

}  // namespace quenzo
