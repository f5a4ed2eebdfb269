#pragma once

#include "engine/base/enum_names.h"

namespace quenzo {

// Damage that goes on in ticks after the hit.
QUENZO_ENUM(StatusHitKind, None = 0, Poison = 1, Burning = 2, Bleeding = 3);

// A weapon id also picks the look of the victim's death: 0 is the plain one, and the death effect knows 1 to 9.
inline constexpr int kPlainWeaponId = 0;
inline constexpr int kBurningWeaponId = 1;

}  // namespace quenzo
