#pragma once

#include "engine/scene/scene.h"
#include "game/items/gadgets/catalogue_record.h"

namespace quenzo {

class Gadget;

// The gadgets that the player has taken into the match.
class GadgetSlots {
 public:
  static OrderedMap<GadgetCategory, std::shared_ptr<Gadget>>& get_Active();
  static void Rebuild();
  // The one that the gadget button uses: that of the selected slot, or the first while no slot is chosen that holds
  // one.
  static std::shared_ptr<Gadget> get_Selected();
};

}  // namespace quenzo
