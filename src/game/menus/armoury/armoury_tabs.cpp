/*
 * Maps item categories to tabs and tabs back to categories. A tap arrives through the handlers
 * added in Awake, is turned into the category stored in tabCategories, and is opened by the hub.
 * HoldTabOf works the other way, moving the strip to a category's tab, and RememberCategory then
 * updates the map. RememberCategory files the category under whichever tab is held, so the strip
 * must hold the right tab before it is called. Tabs travel as text between the strip and this
 * code, so entry keys must match the names of the HubTab values.
 */
#include "game/menus/armoury/armoury_tabs.h"

#include "engine/base/enum_names.h"
#include "engine/base/log.h"
#include "engine/ui/ui_widget.h"
#include "game/core/util/common_utils.h"
#include "game/items/wear/item_category.h"
#include "game/menus/armoury/armoury_categories.h"
#include "game/menus/armoury/armoury_category_rows.h"
#include "game/menus/armoury/armoury_choice.h"
#include "game/menus/armoury/armoury_visibility.h"
#include "game/menus/armoury/lobby_hub.h"
#include "game/menus/armoury/new_item_badges.h"
#include "game/menus/widgets/lists/lobby_animated_list.h"
#include "game/menus/widgets/lists/selectable_list_entry.h"
#include "game/startup/training_state.h"

namespace quenzo {
namespace {

constexpr int kTabHandlers = 7;

}  // namespace

QUENZO_REGISTER(ArmouryTabs);

void ArmouryTabs::Describe(Schema<ArmouryTabs>& schema) {
  schema.Required("hub", &ArmouryTabs::hub).Required("tabStrip", &ArmouryTabs::tabStrip);
}

void ArmouryTabs::Awake() {
  // The keys are HubTab values as integers, so reordering that enum would attach these starting
  // categories to other tabs. RememberCategory overwrites them as the player moves about.
  tabCategories = {{0, ArmouryCategories::kWeaponsGroup}, {1, ItemCategory::kPrimary},        {2, ItemCategory::kHat},
                   {3, ItemCategory::kItemSkin},          {4, ItemCategory::kThrowingGadget}, {5, ItemCategory::kEgg}};
  // One handler for each tab of the strip; a spare one stays unused.
  const Ref<ArmouryTabs> tabs = this;
  // Taken by reference: handlers pushed into a copy would not reach the strip.
  std::vector<LobbyAnimatedList::SelectionHandler>& handlers = tabStrip->get_SelectionHandlers();
  for (int count = 0; count < kTabHandlers; ++count) {
    handlers.push_back([tabs](Ref<SelectableListEntry> entry) {
      if (tabs) tabs->OnTabSelected(entry);
    });
  }
}

// The tests run in order and a category that none of them claims falls to Offers, so a new
// category needs a place here to appear under another tab.
HubTab ArmouryTabs::TabOfCategory(int category) {
  if (ArmouryCategories::IsWeaponCategory(category)) return HubTab::Weapons;
  if (ArmouryCategories::IsChainCategory(category) || category == ItemCategory::kSkin) return HubTab::Wear;
  if (category == ItemCategory::kItemSkin || category == ItemCategory::kLeagueHat ||
      category == ItemCategory::kSkinsTabSkin)
    return HubTab::Skins;
  if (category == ItemCategory::kEgg || category == ItemCategory::kPet) return HubTab::Pets;
  if (ArmouryCategories::IsUpgradeChainCategory(category)) return HubTab::Gadgets;
  return HubTab::Offers;
}

HubTab ArmouryTabs::GetSelectedTab() const {
  if (const std::optional<HubTab> held = GetHeldTab()) return *held;
  return TabOfCategory(hub->get_Choice()->get_Category());
}

std::optional<HubTab> ArmouryTabs::GetHeldTab() const {
  if (!tabStrip) return std::nullopt;
  // A selected id settles the answer even when it is not a HubTab name: the result is then empty,
  // the marked entries are not consulted, and GetSelectedTab falls back to the open category.
  if (!tabStrip->get_SelectedId().empty()) return TryParseEnum<HubTab>(tabStrip->get_SelectedId());
  for (const Ref<SelectableListEntry>& entry : tabStrip->get_Entries()) {
    if (entry && entry->selected) return TryParseEnum<HubTab>(entry->key);
  }
  return std::nullopt;
}

int ArmouryTabs::GetCategoryOfTab(HubTab tab) const {
  const auto found = tabCategories.find(static_cast<int>(tab));
  return found == tabCategories.end() ? 0 : found->second;
}

int ArmouryTabs::GetCategoryOfTab(const Ref<SelectableListEntry>& entry) const {
  // In the guided first visit the wear tab opens on the armour, and the other wear categories' markers fade.
  if (!TrainingState::get_IsTrainingFinished() && TrainingState::get_TrainingStep() == TrainingStep::ArmouryVisit &&
      entry && entry->key == EnumName(HubTab::Wear)) {
    // Fading the markers is only decoration, so a failure is logged and the tab still opens on the
    // armour.
    try {
      for (const int category :
           {ItemCategory::kMask, ItemCategory::kHat, ItemCategory::kCape, ItemCategory::kSkin, ItemCategory::kBoots}) {
        const Ref<GameObject> cell = hub->get_CategoryRows()->FindCell(category);
        const Ref<GameObject> marker =
            cell ? CommonUtils::FindChildByName(cell, ArmouryCategoryRows::kCellMarkerName, true) : nullptr;
        const Ref<UIWidget> widget = marker ? marker->GetComponent<UIWidget>() : nullptr;
        if (widget) widget->set_alpha(0);
      }
    } catch (const std::exception& error) {
      Log::Error("The wear markers could not be faded: {}", error.what());
    }
    // The remembered category is passed over during the guided visit, whatever was last opened
    // under the wear tab.
    return ItemCategory::kArmour;
  }
  if (entry && !entry->key.empty()) {
    // A key that is not a HubTab name falls through to the same error and category 0 as a missing
    // entry or an empty key.
    if (const std::optional<HubTab> tab = TryParseEnum<HubTab>(entry->key)) return GetCategoryOfTab(*tab);
  }
  Log::Error("A tab without an id was chosen");
  return 0;
}

void ArmouryTabs::OnTabSelected(Ref<SelectableListEntry> entry) {
  // The strip's handler: the tab opens the category remembered for it.
  OnTabButton(entry);
}

void ArmouryTabs::OnTabButton(Ref<SelectableListEntry> entry) {
  if (!ArmouryVisibility::IsLobbyShown()) return;
  const int category = GetCategoryOfTab(entry);
  ArmouryChoice::boughtInGroup.clear();
  NewItemBadges::ClearSeenNewItems();
  hub->get_CategoryRows()->SwitchOn(category);
  hub->OpenCategory(category, std::nullopt, false);
}

void ArmouryTabs::HoldTabOf(int category) {
  try {
    const std::string tab = EnumName(TabOfCategory(category));
    // The strip is refreshed only when the tab really changes, so moving between two categories of
    // one tab leaves it alone.
    if (tabStrip->get_SelectedId() != tab) tabStrip->Refresh(tab, true);
  } catch (const std::exception& error) {
    Log::Error("The armoury's tab could not be chosen: {}", error.what());
  }
}

void ArmouryTabs::RememberCategory(int category) {
  // With Wear held, opening capes stores the cape category under Wear, and outside the guided
  // visit the next tap on Wear opens capes. With no tab held nothing is stored.
  if (const std::optional<HubTab> tab = GetHeldTab()) tabCategories[static_cast<int>(*tab)] = category;
}

}  // namespace quenzo
