/*
 * Hub methods that pass a toggle's new value to DisplaySwitches and then apply it to the previewed
 * figure or its worn items.
 */
#include "engine/ui/controls/ui_toggle.h"
#include "game/menus/armoury/display_switches.h"
#include "game/menus/armoury/lobby_hub.h"
#include "game/progression/appearance/character_preview.h"

namespace quenzo {

// The display switches' toggles beside the figure: the figure follows at once.

void LobbyHub::OnDetailedFigureToggle() {
  if (!detailedFigureToggle) return;
  DisplaySwitches::ChooseDetailedFigures(detailedFigureToggle->value());
  DisplaySwitches::ApplyDetailedFigures(get_PreviewRoot());
}

void LobbyHub::OnDetailedGearToggle() {
  if (!detailedGearToggle) return;
  const bool value = detailedGearToggle->value();
  // Applying walks the hierarchy under each worn slot's holder, so an unchanged value stops here.
  if (value == DisplaySwitches::get_DetailedGear()) return;
  DisplaySwitches::set_DetailedGear(value);
  // The switch is already set, so without a preview the choice still holds.
  if (!preview) return;
  for (const Ref<Transform>& holder : preview->get_WornSlotHolders())
    DisplaySwitches::ApplyToHierarchy(holder, value);
}

void LobbyHub::OnSettingToggleHats() {
  if (UIToggle::current) DisplaySwitches::ChooseShowHats(UIToggle::current->value());
}

Ref<Transform> LobbyHub::get_PreviewRoot() const {
  // Null while there is no preview.
  return preview ? preview->transform() : nullptr;
}

}  // namespace quenzo
