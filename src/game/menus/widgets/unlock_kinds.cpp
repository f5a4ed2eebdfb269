#include "game/menus/widgets/unlock_kinds.h"

#include "engine/base/unbuilt.h"

namespace quenzo {

bool UnlockKinds::AnyUnlocked() {
  Unbuilt();
  return false;
}

}  // namespace quenzo
