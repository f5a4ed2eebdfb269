/*
 * Connects the armoury's tabs, categories and item lists. A chosen tab is turned into the category
 * remembered for it, and that category is opened; TabOfCategory goes the other way, for when the
 * strip holds no tab. For the open category BuildItemGrid fills the cards, while BuildItemPreview
 * makes the models of worn items. RefreshCategoryCells redraws cells, cards and figure after
 * ownership or equipment has changed.
 */
#include "engine/render/screen.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "engine/animation/animation_clip.h"
#include "engine/base/log.h"
#include "engine/base/text.h"
#include "engine/render/texture_2d.h"
#include "engine/scene/game_time.h"
#include "engine/scene/layers.h"
#include "engine/scene/resources.h"
#include "engine/ui/controls/ui_toggle.h"
#include "engine/ui/layout/ui_grid.h"
#include "engine/ui/layout/ui_scroll_view.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_panel.h"
#include "engine/ui/ui_widget.h"
#include "game/core/util/common_utils.h"
#include "game/items/gadgets/catalogue_record.h"
#include "game/items/gadgets/upgrade_catalogue.h"
#include "game/items/inventory/item_manager.h"
#include "game/items/pets/definition_collection.h"
#include "game/items/pets/definition_record.h"
#include "game/items/registry/item_registry.h"
#include "game/items/weapons/weapon_names.h"
#include "game/items/wear/item_category.h"
#include "game/items/wear/item_category_table.h"
#include "game/items/wear/wear_item_resource.h"
#include "game/localization/localizer.h"
#include "game/menus/armoury/armoury_carousel.h"
#include "game/menus/armoury/armoury_categories.h"
#include "game/menus/armoury/armoury_category_rows.h"
#include "game/menus/armoury/armoury_choice.h"
#include "game/menus/armoury/armoury_figure.h"
#include "game/menus/armoury/armoury_figure_turning.h"
#include "game/menus/armoury/armoury_painting.h"
#include "game/menus/armoury/armoury_tour.h"
#include "game/menus/armoury/armoury_visibility.h"
#include "game/menus/armoury/chosen_item_bar.h"
#include "game/menus/armoury/item_card_grid.h"
#include "game/menus/armoury/item_info_view.h"
#include "game/menus/armoury/item_list_cell.h"
#include "game/menus/armoury/lobby_hub.h"
#include "game/menus/armoury/new_item_badges.h"
#include "game/menus/armoury/worn_items.h"
#include "game/menus/widgets/lists/lobby_animated_list.h"
#include "game/menus/widgets/lists/selectable_list_entry.h"
#include "game/online/config/remote_config.h"
#include "game/progression/appearance/character_preview.h"
#include "game/progression/eggs/eggs_manager.h"
#include "game/progression/skins/item_skin.h"
#include "game/progression/skins/item_skin_catalogue.h"
#include "game/progression/skins/skins_store.h"
#include "game/scene/animation/legacy_animation_player.h"
#include "game/startup/training_state.h"
#include "game/storage/storage.h"

namespace quenzo {
namespace {

constexpr char kEmptyListTerm[] = "armoury.empty";
// An offers page that the server features nothing on, or nothing the player has not bought.
constexpr char kNoOffersTerm[] = "armoury.noOffers";

}  // namespace

// ---- Tabs and categories.

HubTab LobbyHub::TabOfCategory(int category) {
  // The tests run from top to bottom and the first match wins. A category that none of them names,
  // 0 included, belongs to the offers.
  if (ArmouryCategories::IsWeaponCategory(category)) return HubTab::Weapons;
  if (ArmouryCategories::IsChainCategory(category) || category == ItemCategory::kSkin) return HubTab::Wear;
  if (category == ItemCategory::kItemSkin || category == ItemCategory::kLeagueHat ||
      category == ItemCategory::kSkinsTabSkin)
    return HubTab::Skins;
  if (category == ItemCategory::kEgg || category == ItemCategory::kPet) return HubTab::Pets;
  if (ArmouryCategories::IsUpgradeChainCategory(category)) return HubTab::Gadgets;
  return HubTab::Offers;
}

// The strip has the first word. Only when it is missing or holds nothing readable does the
// category of the current choice decide.
HubTab LobbyHub::GetSelectedTab() const {
  if (const std::optional<HubTab> held = GetHeldTab()) return *held;
  return TabOfCategory(choice->get_Category());
}

std::optional<HubTab> LobbyHub::GetHeldTab() const {
  if (!tabStrip) return std::nullopt;
  // A selected id settles the answer, even one that names no tab: the result is then empty and the
  // entries are not searched.
  if (!tabStrip->get_SelectedId().empty()) return TryParseEnum<HubTab>(tabStrip->get_SelectedId());
  for (const Ref<SelectableListEntry>& entry : tabStrip->get_Entries()) {
    if (entry && entry->selected) return TryParseEnum<HubTab>(entry->key);
  }
  return std::nullopt;
}

int LobbyHub::GetCategoryOfTab(HubTab tab) const {
  const auto found = tabCategories.find(static_cast<int>(tab));
  // A tab with no remembered category gives 0.
  return found == tabCategories.end() ? 0 : found->second;
}

// Gives the category that a tab entry should open. During the armoury step of the training it also
// changes the screen, by making the markers of five wear categories invisible.
int LobbyHub::GetCategoryOfTab(const Ref<SelectableListEntry>& entry) const {
  // In the guided first visit the wear tab opens on the armour, and the other wear categories' markers fade.
  if (!TrainingState::get_IsTrainingFinished() && TrainingState::get_TrainingStep() == TrainingStep::ArmouryVisit &&
      entry && entry->key == EnumName(HubTab::Wear)) {
    try {
      for (const int category :
           {ItemCategory::kMask, ItemCategory::kHat, ItemCategory::kCape, ItemCategory::kSkin, ItemCategory::kBoots}) {
        const Ref<GameObject> cell = categoryRows->FindCell(category);
        // A cell, its marker or the widget may be missing; that category is then skipped and the
        // others are still faded.
        const Ref<GameObject> marker =
            cell ? CommonUtils::FindChildByName(cell, ArmouryCategoryRows::kCellMarkerName, true) : nullptr;
        const Ref<UIWidget> widget = marker ? marker->GetComponent<UIWidget>() : nullptr;
        if (widget) widget->set_alpha(0);
      }
    } catch (const std::exception& error) {
      // Fading is decoration, so a failure is logged and the tab still opens on the armour.
      Log::Error("The wear markers could not be faded: {}", error.what());
    }
    return ItemCategory::kArmour;
  }
  if (entry && !entry->key.empty()) {
    // A key that names no tab falls through to the error below, just as a missing entry or an
    // empty key does.
    if (const std::optional<HubTab> tab = TryParseEnum<HubTab>(entry->key)) return GetCategoryOfTab(*tab);
  }
  Log::Error("A tab without an id was chosen");
  return 0;
}

void LobbyHub::OnTabSelected(Ref<SelectableListEntry> entry) {
  // The strip's handler: the tab opens the category remembered for it.
  OnTabButton(entry);
}

void LobbyHub::OnTabButton(Ref<SelectableListEntry> entry) {
  // While the lobby is not shown a tab does nothing, so the seen marks and the kept items below
  // stay as they are.
  if (!ArmouryVisibility::IsLobbyShown()) return;
  const int category = GetCategoryOfTab(entry);
  // Items kept on a grouped page after their purchase stay only until a tab is chosen, even if it
  // is the same tab again.
  ArmouryChoice::boughtInGroup.clear();
  NewItemBadges::ClearSeenNewItems();
  // The row of cells is switched before the category opens, with the same category for both.
  categoryRows->SwitchOn(category);
  OpenCategory(category, std::nullopt, false);
}

// Worn items: the model of the item, placed by its details, for a category cell or a card of the carousel.
void LobbyHub::BuildItemPreview(int category, const std::string& tag, const PreviewReady& onReady) {
  const Ref<WearItemResource> details = ItemRegistry::LoadCategoryResource(tag, category);
  const Ref<GameObject> source = ItemRegistry::LoadCategoryModel(tag, category);
  // Both the details and the model are needed. If either is missing, onReady is not called at all,
  // so a caller must not wait for it.
  if (!details || !source) return;
  const Ref<GameObject> holder = GameObject::Create(tag);
  // The model sits at the centre of a holder. Offset, rotation and scale are not applied here but
  // handed to the callback along with the holder.
  const Ref<GameObject> model = Instantiate(source, holder->transform());
  model->transform()->set_localPosition(Vector3::zero);
  try {
    CommonUtils::DisableLightProbesInHierarchy(model->transform());
  } catch (const std::exception& error) {
    Log::Error("A model's parts could not be set up: {}", error.what());
  }
  // Set once the model hangs under the holder, so that the preview layer reaches all of its parts.
  holder->SetLayerRecursively(LayerMask::NameToLayer(kPreviewLayer));
  if (onReady) {
    // The rank is passed on counted from zero: a rank of 1 arrives as 0, a rank of 3 as 2. Nothing
    // here keeps the holder, so it is the callback's from now on.
    onReady(holder, Localizer::Get(details->nameTerm), ItemCategoryTable::GetRequiredTier(tag), details->rank - 1,
            details->offset, details->rotation, details->scale);
  }
}

void LobbyHub::BuildItemGrid(const std::optional<HubSelection>& selection) {
  const int category = choice->get_Category();
  // The cards are filled first: the choice below is made in this list, and the empty label depends
  // on the cards counted after it.
  cardGrid->Fill(ArmouryChoice::ItemsOf(category), ArmouryCategories::IsGroupedCategory(category), category);
  listScrollView->ResetPosition();
  // The panel may not have its size before the next frame's layout.
  gridRefreshFrames = 2;
  choice->ChooseInList(selection);
  if (emptyLabel) {
    // An empty page of eggs leaves the word to its information panel, which says where eggs come from; any other
    // page says that it is empty.
    const bool empty = cardGrid->FilledCards().empty() && category != ItemCategory::kEgg;
    emptyLabel->gameObject()->SetActive(empty);
    if (empty) {
      emptyLabel->set_text(
          Localizer::Get(ArmouryCategories::IsGroupedCategory(category) ? kNoOffersTerm : kEmptyListTerm));
    }
  }
}

void LobbyHub::CheckTour() {
  if (tour) tour->Check();
}

// Call this after a change in what is owned or worn. It redraws every category's cell and the
// filled cards, then dresses the figure.
void LobbyHub::RefreshCategoryCells() {
  for (const int category : ArmouryCategories::AllCategories())
    categoryRows->RefreshCell(category);
  for (const Ref<ItemListCell>& cell : cardGrid->FilledCards())
    cell->Refresh();
  figure->DressInWornItems();
  const HubSelection chosen = choice->get_Current();
  // Dressing comes first and the weapon after it, so a chosen weapon is what the figure ends up
  // holding. In other categories the weapon is left to DressInWornItems.
  if (preview && ArmouryCategories::IsWeaponCategory(chosen.category)) figure->ShowWeapon(chosen.tag);
}

void LobbyHub::LayoutCategoryColumns() {
  // Lists the current category again with the same selection, and only while the lobby is on view.
  if (ArmouryVisibility::IsLobbyShown()) ListCategory(choice->get_Current());
}

void LobbyHub::NotifyItemPurchased(const std::string& tag) {
  // The listener is optional. CompletePurchase gets here for weapons and worn chains, not for
  // pets, skins or gadgets.
  if (onItemPurchased) onItemPurchased(tag);
}

void LobbyHub::NotifySkinEquipped(const std::string& name) {
  if (onSkinEquipped) onSkinEquipped(name);
}

}  // namespace quenzo
