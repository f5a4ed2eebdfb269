/*
 * Defines one stateless static call, which goes through Unbuilt before returning.
 */
#include "game/match/enemies/static_flag_table.h"

#include "engine/base/unbuilt.h"

namespace quenzo {

int StaticFlagTable::GetValue() {
  Unbuilt();
  return {};
}

}  // namespace quenzo
