/*
 * Joins two toggles to the display switches. Start copies the stored values into the toggles; from
 * then on a toggle is the input and DisplaySwitches holds the state. Each change handler reads its
 * toggle, passes the value on and applies it to what the hub is previewing. Update asks the hub
 * for its tab and category to decide whether the toggles are shown.
 */
#include "game/menus/armoury/figure_detail_toggles.h"

#include "engine/ui/controls/ui_toggle.h"
#include "game/core/util/common_utils.h"
#include "game/items/wear/item_category.h"
#include "game/menus/armoury/armoury_categories.h"
#include "game/menus/armoury/armoury_choice.h"
#include "game/menus/armoury/armoury_tabs.h"
#include "game/menus/armoury/armoury_visibility.h"
#include "game/menus/armoury/display_switches.h"
#include "game/menus/armoury/lobby_hub.h"
#include "game/progression/appearance/character_preview.h"

namespace quenzo {

QUENZO_REGISTER(FigureDetailToggles);

void FigureDetailToggles::Describe(Schema<FigureDetailToggles>& schema) {
  schema.Required("hub", &FigureDetailToggles::hub)
      .Field("detailedFigureToggle", &FigureDetailToggles::detailedFigureToggle)
      .Field("detailedGearToggle", &FigureDetailToggles::detailedGearToggle)
      .Method("OnDetailedFigureToggle", &FigureDetailToggles::OnDetailedFigureToggle)
      .Method("OnDetailedGearToggle", &FigureDetailToggles::OnDetailedGearToggle)
      .Method("OnSettingToggleHats", &FigureDetailToggles::OnSettingToggleHats);
}

// The toggles show the saved switches, which the armoury loaded as it woke, without running their change lists.
void FigureDetailToggles::Start() {
  CommonUtils::SetToggleSilently(detailedFigureToggle, DisplaySwitches::get_DetailedFigures());
  CommonUtils::SetToggleSilently(detailedGearToggle, DisplaySwitches::get_DetailedGear());
}

// The display switches belong with the gear and the league's looks.
void FigureDetailToggles::Update() {
  // While the lobby is hidden the hub is not asked for anything, and the toggles keep the active
  // state they last had.
  if (!ArmouryVisibility::IsLobbyShown()) return;
  const int category = hub->get_Choice()->get_Category();
  const bool togglesShown = hub->get_Tabs()->GetSelectedTab() == HubTab::Wear || category == ItemCategory::kLeagueHat ||
                            category == ArmouryCategories::kWearGroup || category == ItemCategory::kSkinsTabSkin;
  if (detailedFigureToggle) CommonUtils::SetActiveIfChanged(detailedFigureToggle->gameObject(), togglesShown);
  if (detailedGearToggle) CommonUtils::SetActiveIfChanged(detailedGearToggle->gameObject(), togglesShown);
}

// The figure follows at once.
void FigureDetailToggles::OnDetailedFigureToggle() {
  if (!detailedFigureToggle) return;
  DisplaySwitches::ChooseDetailedFigures(detailedFigureToggle->value());
  DisplaySwitches::ApplyDetailedFigures(hub->get_PreviewRoot());
}

void FigureDetailToggles::OnDetailedGearToggle() {
  if (!detailedGearToggle) return;
  const bool value = detailedGearToggle->value();
  // An unchanged value ends here, so the worn items' hierarchies are walked only for a real
  // change.
  if (value == DisplaySwitches::get_DetailedGear()) return;
  DisplaySwitches::set_DetailedGear(value);
  const Ref<CharacterPreview> preview = hub->get_Preview();
  // The switch is set by now: without a preview the choice is kept and only its immediate effect
  // on worn items is skipped.
  if (!preview) return;
  for (const Ref<Transform>& holder : preview->get_WornSlotHolders())
    DisplaySwitches::ApplyToHierarchy(holder, value);
}

void FigureDetailToggles::OnSettingToggleHats() {
  // This class holds no hats toggle, so the value comes from UIToggle::current; when that is null
  // nothing is chosen.
  if (UIToggle::current) DisplaySwitches::ChooseShowHats(UIToggle::current->value());
}

}  // namespace quenzo
