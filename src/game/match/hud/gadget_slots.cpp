#include "game/match/hud/gadget_slots.h"

#include "engine/base/unbuilt.h"

namespace quenzo {

OrderedMap<GadgetCategory, std::shared_ptr<Gadget>>& GadgetSlots::get_Active() {
  Unbuilt();
  static std::remove_cvref_t<OrderedMap<GadgetCategory, std::shared_ptr<Gadget>>&> nothing;
  return nothing;
}

}  // namespace quenzo
