#pragma once

#include "engine/base/enum_names.h"

namespace quenzo {

// What an entry of a profile's worn list dresses, sent as its number: the list holds one of each, in this order.
QUENZO_ENUM(WornPart, Cape = 0, Hat = 1, Boots = 2, Armour = 3, Mask = 4);

}  // namespace quenzo
