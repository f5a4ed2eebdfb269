#include "game/match/weapons/item_effect_timers.h"

#include "engine/base/unbuilt.h"

namespace quenzo {

void ItemEffectTimers::Tick(Ref<PlayerController>, float) {
  Unbuilt();
}

void ItemEffectTimers::RestoreAll(Ref<PlayerController>) {
  Unbuilt();
}

void ItemEffectTimers::End(const std::string&, Ref<PlayerController>, bool) {
  Unbuilt();
}

bool ItemEffectTimers::HasTimer(const std::string&) {
  Unbuilt();
  return {};
}

float ItemEffectTimers::GetRemaining(const std::string&) const {
  Unbuilt();
  return {};
}

}  // namespace quenzo
