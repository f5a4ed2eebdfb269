#include "game/match/deployables/area_effect_gadget.h"

#include "engine/base/unbuilt.h"

namespace quenzo {

void AreaEffectGadget::Init() {
  Unbuilt();
}

bool AreaEffectGadget::IsTarget(const Ref<Transform>&) const {
  Unbuilt();
  return {};
}

void AreaEffectGadget::Trigger() {
  Unbuilt();
}

}  // namespace quenzo
