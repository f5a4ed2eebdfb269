#include "game/match/maps/map_entry.h"

#include "engine/base/unbuilt.h"

namespace quenzo {

bool MapEntry::HasMode(int) const {
  Unbuilt();
  return {};
}

}  // namespace quenzo
