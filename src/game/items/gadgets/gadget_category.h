#pragma once

#include "engine/base/enum_names.h"

namespace quenzo {

// The three gadget slots. The numbers are also item category codes, and the names are part of storage keys.
QUENZO_ENUM(GadgetCategory, Throwing = 12500, Tools = 13000, Support = 13500);

// The rows that a window can show: the first five for gadgets (CatalogueRecord says what they mean), the rest for pets.
QUENZO_ENUM(CatalogueStat, Strength, HitPoints, HealAmount, Cooldown, Duration, DisplayStat, MaxHealth, MoveSpeed,
            ReviveDelay);

}  // namespace quenzo
