#pragma once

#include "engine/base/enum_names.h"

namespace quenzo {

// The armoury's six tabs. A tab's key in the strip is its value's name.
QUENZO_ENUM(HubTab, Offers = 0, Weapons = 1, Wear = 2, Skins = 3, Gadgets = 4, Pets = 5);

}  // namespace quenzo
