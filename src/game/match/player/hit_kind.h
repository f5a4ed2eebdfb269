#pragma once

#include "engine/base/enum_names.h"

namespace quenzo {

// How a hit came about. It travels with the damage, becomes the kind of a death, and picks the message feed's icon.
// clang-format off
QUENZO_ENUM(HitKind,
            Normal = 0,
            Suicide = 1,  // Also the surroundings: nobody gets the credit.
            HeadShot = 2,
            Explosion = 3,
            Aimed = 4,
            Flag = 5,  // In the feed only: a dropped flag.
            Grenade = 6,
            HeavyGrenade = 7,
            Deployable = 8,
            DeployableDestroyed = 9,
            Mount = 10,
            Tag = 11,  // A harmless hit in the peaceful scene.
            Poison = 12,
            Reflected = 13,
            Burning = 14,
            Pet = 15,
            Creature = 16,
            Bleeding = 17,
            Critical = 18);
// clang-format on

inline constexpr int kHitKindCount = 19;

// Damage that goes on in ticks after the hit.
QUENZO_ENUM(StatusHitKind, None = 0, Poison = 1, Burning = 2, Bleeding = 3);

// A weapon id also picks the look of the victim's death: 0 is the plain one, and the death effect knows 1 to 9.
inline constexpr int kPlainWeaponId = 0;
inline constexpr int kBurningWeaponId = 1;

inline HitKind HitKindOfTick(StatusHitKind kind) {
  switch (kind) {
    case StatusHitKind::Poison:
      return HitKind::Poison;
    case StatusHitKind::Burning:
      return HitKind::Burning;
    case StatusHitKind::Bleeding:
      return HitKind::Bleeding;
    default:
      return HitKind::Normal;
  }
}

inline bool IsStatusTick(HitKind kind) {
  return kind == HitKind::Poison || kind == HitKind::Burning || kind == HitKind::Bleeding;
}

}  // namespace quenzo
