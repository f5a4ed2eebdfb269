/*
 * Turns the tags in three gadget slots into gadget objects and keeps them in one map shared by all
 * callers. The first read fills it, and later reads return it as it stands, so a changed tag takes
 * effect at the next Rebuild.
 */
#include "game/match/hud/gadget_slots.h"

#include "game/items/gadgets/gadget.h"
#include "game/items/gadgets/upgrade_catalogue.h"

namespace quenzo {

namespace {

OrderedMap<GadgetCategory, std::shared_ptr<Gadget>>& Registry() {
  static OrderedMap<GadgetCategory, std::shared_ptr<Gadget>> active;
  return active;
}

bool built = false;

}  // namespace

OrderedMap<GadgetCategory, std::shared_ptr<Gadget>>& GadgetSlots::get_Active() {
  if (!built) Rebuild();
  return Registry();
}

std::shared_ptr<Gadget> GadgetSlots::get_Selected() {
  const auto& active = get_Active();
  const auto selected = active.find(UpgradeCatalogue::get_SelectedSlot());
  if (selected != active.end()) return selected->second;
  return active.empty() ? nullptr : active.begin()->second;
}

// One gadget for each slot that holds a known tag, in slot order.
void GadgetSlots::Rebuild() {
  auto& active = Registry();
  active.clear();
  for (const GadgetCategory slot : {GadgetCategory::Throwing, GadgetCategory::Tools, GadgetCategory::Support}) {
    const std::string tag = UpgradeCatalogue::GetSlotTag(slot);
    if (tag.empty()) continue;
    const auto record = UpgradeCatalogue::get_RecordByTag().find(tag);
    if (record == UpgradeCatalogue::get_RecordByTag().end()) continue;
    // A record that yields no gadget leaves its slot out of the map, so Rebuild never stores a
    // null for get_Selected to fall on.
    if (std::shared_ptr<Gadget> gadget = Gadget::Create(record->second)) active[slot] = std::move(gadget);
  }
  built = true;
}

}  // namespace quenzo
