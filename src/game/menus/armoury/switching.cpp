/*
 * Moves the armoury between its categories. A cell's toggle, a call to SelectCategory and a
 * refresh of the pets all end in the three-argument OpenCategory, which shows the right row and
 * panel, records the category in the shared choice, settles which item is to be selected and has
 * ListCategory build the carousel or the grid. The choice must hold the new category before the
 * list is built, because ListCategory reads it from there.
 */
#include <algorithm>

#include "engine/base/errors.h"
#include "engine/base/log.h"
#include "engine/ui/controls/ui_toggle.h"
#include "engine/ui/layout/ui_grid.h"
#include "engine/ui/layout/ui_scroll_view.h"
#include "engine/ui/ui_label.h"
#include "game/core/flow/scene_loader.h"
#include "game/core/util/common_utils.h"
#include "game/items/gadgets/upgrade_catalogue.h"
#include "game/items/inventory/fixed_weapons.h"
#include "game/items/inventory/item_manager.h"
#include "game/items/pets/definition_collection.h"
#include "game/items/registry/item_registry.h"
#include "game/items/wear/item_category.h"
#include "game/items/wear/item_category_table.h"
#include "game/menus/armoury/armoury_carousel.h"
#include "game/menus/armoury/armoury_categories.h"
#include "game/menus/armoury/armoury_category_rows.h"
#include "game/menus/armoury/armoury_choice.h"
#include "game/menus/armoury/armoury_figure.h"
#include "game/menus/armoury/armoury_visibility.h"
#include "game/menus/armoury/item_card_grid.h"
#include "game/menus/armoury/item_grants.h"
#include "game/menus/armoury/item_info_view.h"
#include "game/menus/armoury/item_list_cell.h"
#include "game/menus/armoury/lobby_hub.h"
#include "game/menus/armoury/new_item_badges.h"
#include "game/menus/armoury/preview_hint.h"
#include "game/menus/armoury/wear_lists.h"
#include "game/menus/armoury/worn_items.h"
#include "game/menus/widgets/lists/lobby_animated_list.h"
#include "game/progression/eggs/eggs_manager.h"
#include "game/progression/skins/item_skin.h"
#include "game/progression/skins/item_skin_catalogue.h"
#include "game/progression/skins/skins_store.h"
#include "game/startup/training_state.h"

namespace quenzo {
namespace {

std::optional<HubSelection> MakeSelection(const std::string& tag, int category) {
  if (tag.empty()) return std::nullopt;
  return HubSelection{tag, category};
}

}  // namespace

// ---- The category cells.

void LobbyHub::OnCategoryToggle() {
  OnCategoryToggle(UIToggle::current);
}

// Leaves early for a cell that is being switched off, while the lobby is hidden, or when the
// category is open already, so that the lists are not rebuilt for nothing. A cell whose name
// matches no category throws.
void LobbyHub::OnCategoryToggle(const Ref<UIToggle>& toggle) {
  if (!toggle || !toggle->value() || !ArmouryVisibility::IsLobbyShown()) return;
  const std::optional<int> category = ArmouryCategories::CategoryOfName(toggle->gameObject()->name());
  if (!category) throw ArgumentError("A category cell is named for no category: " + toggle->gameObject()->name());
  if (*category == choice->get_Category()) return;
  // These are cleared before the new category's list is built; SelectCategory and
  // RefreshPetCategory open a category without this step.
  ArmouryChoice::boughtInGroup.clear();
  NewItemBadges::ClearSeenNewItems();
  OpenCategory(*category, std::nullopt, false);
}

Ref<Transform> LobbyHub::get_ScreenRoot() const {
  return lobbyRoot ? lobbyRoot->transform() : transform();
}

bool LobbyHub::HasPreviewExtraComponents() const {
  return previewHintHolder && !previewHintHolder->GetComponentsInChildren<PreviewHint>(true).empty();
}

// ---- Switching.

void LobbyHub::SelectCategory(int category, const std::optional<HubSelection>& selection, bool keepStoredItem) {
  // A tab that cannot be chosen is logged and no more: the category still opens below.
  try {
    const std::string tab = EnumName(TabOfCategory(category));
    if (tabStrip->get_SelectedId() != tab) tabStrip->Refresh(tab, true);
  } catch (const std::exception& error) {
    Log::Error("The armoury's tab could not be chosen: {}", error.what());
  }
  categoryRows->SwitchOn(category);
  OpenCategory(category, selection, keepStoredItem);
}

void LobbyHub::OpenCategory(int category, const HubSelection& selection) {
  OpenCategory(category, selection.tag.empty() ? std::nullopt : std::optional(selection), false);
}

// Without a selection the category picks its own: a weapon category takes the carried weapon, the
// others what the choice holds as their default. A selection handed in is kept as it is.
void LobbyHub::OpenCategory(int category, std::optional<HubSelection> selection, bool keepStoredItem) {
  (void)keepStoredItem;
  // Remembers the category under its tab; nothing is recorded when no tab is held.
  if (const std::optional<HubTab> tab = GetHeldTab()) tabCategories[static_cast<int>(*tab)] = category;
  categoryRows->ShowRowOf(category);
  // Carousel and list panel exclude each other: armour has the first, all other categories the
  // second.
  CommonUtils::SetActiveIfChanged(carousel->gameObject(), category == ItemCategory::kArmour);
  CommonUtils::SetActiveIfChanged(listPanel, category != ItemCategory::kArmour);
  categoryRows->FitShownRows();
  if (categoryTitle) categoryTitle->set_text(categoryRows->CellName(category));

  choice->set_Category(category);
  if (ArmouryCategories::IsWeaponCategory(category)) {
    // The tags are indexed by slot number, so a weapon category must lie within the weapon slots;
    // at() throws otherwise.
    const std::string carried = WornItems::GetWeaponSlotTags().at(category);
    if (!selection) {
      if (!carried.empty()) {
        selection = HubSelection{carried, category};
      } else {
        // The call may answer for another slot and tells so through used. Asked for slot 2 and
        // answered with used at 0, the tag belongs elsewhere and nothing is selected.
        int used = category;
        const std::string tag = ArmouryChoice::WeaponTagForSlot(category, used);
        selection = used == category ? MakeSelection(tag, category) : std::nullopt;
      }
    }
  } else {
    // The figure keeps a weapon in its hands, unless it holds one already.
    if (category != ArmouryCategories::kWeaponsGroup && !figure->HoldsCarriedLook()) {
      const std::string first = WornItems::GetWeaponSlotTags().at(0);
      // An empty first slot gives the default weapon instead, so that the figure is handed a tag
      // in either case.
      figure->ShowWeapon(first.empty() ? FixedWeapons::GetDefaultWeaponTag() : first);
    }
    if (!selection) selection = choice->DefaultOf(category);
    if (category == ItemCategory::kArmour) carousel->ScrollToStart();
  }
  ListCategory(selection);
  gridRefreshFrames = 2;
}

void LobbyHub::ListCategory(const std::optional<HubSelection>& selection) {
  if (choice->get_Category() == ItemCategory::kArmour) {
    carousel->Build(selection);
  } else {
    if (listScrollView) listScrollView->set_enabled(true);
    BuildItemGrid(selection);
  }
  CheckTour();
}

// The list is built again on the pet chosen, as long as it is still listed: a pet that the pet window has just made
// the choice stays chosen when the window closes, where it would otherwise give way to the equipped one.
void LobbyHub::RefreshPetCategory() {
  if (choice->get_Category() != ItemCategory::kPet || !ArmouryVisibility::IsLobbyShown()) return;
  const HubSelection current = choice->get_Current();
  const std::vector<HubSelection> pets = ArmouryChoice::ItemsOf(ItemCategory::kPet);
  const bool listed = current.category == ItemCategory::kPet && std::ranges::find(pets, current) != pets.end();
  OpenCategory(ItemCategory::kPet, listed ? std::optional(current) : std::nullopt, false);
}

}  // namespace quenzo
