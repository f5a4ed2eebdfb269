#include "game/match/deployables/timed_effect_display.h"

#include "engine/base/unbuilt.h"

namespace quenzo {

void TimedEffectDisplay::StartEffect(int, float) {
  Unbuilt();
}

}  // namespace quenzo
