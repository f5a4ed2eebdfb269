#include "game/match/waves/static_flag_table.h"

#include "engine/base/unbuilt.h"

namespace quenzo {

void StaticFlagTable::Reset() {
  Unbuilt();
}

int StaticFlagTable::GetValue() {
  Unbuilt();
  return {};
}

}  // namespace quenzo
