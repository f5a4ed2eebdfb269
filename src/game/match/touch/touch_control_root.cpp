#include "game/match/touch/touch_control_root.h"

#include "engine/base/unbuilt.h"

namespace quenzo {

bool TouchControlRoot::IsReadyForInput() {
  Unbuilt();
  return {};
}

}  // namespace quenzo
