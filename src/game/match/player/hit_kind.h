#pragma once

#include "engine/base/enum_names.h"
#include "game/match/player/status_hit_kind.h"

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
