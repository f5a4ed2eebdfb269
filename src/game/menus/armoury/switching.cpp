#include <algorithm>

#include "engine/base/errors.h"
#include "engine/base/log.h"
#include "engine/ui/controls/ui_toggle.h"
#include "engine/ui/layout/ui_grid.h"
#include "engine/ui/layout/ui_scroll_view.h"
#include "engine/ui/ui_label.h"
#include "game/core/definitions/scene_names.h"
#include "game/core/flow/scene_loader.h"
#include "game/core/util/common_utils.h"
#include "game/items/gadgets/upgrade_catalogue.h"
#include "game/items/inventory/item_manager.h"
#include "game/items/pets/definition_collection.h"
#include "game/items/registry/item_registry.h"
#include "game/items/wear/item_category.h"
#include "game/items/wear/item_category_table.h"
#include "game/menus/armoury/armoury_carousel.h"
#include "game/menus/armoury/armoury_categories.h"
#include "game/menus/armoury/armoury_category_rows.h"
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

// The hat that a hat page opens on when nothing of the player's own is worn.
constexpr char kDefaultHat[] = "timber_cap";

std::optional<HubSelection> MakeSelection(const std::string& tag, int category) {
  if (tag.empty()) return std::nullopt;
  return HubSelection{tag, category};
}

bool Contains(const std::vector<std::string>& tags, const std::string& tag) {
  return std::ranges::find(tags, tag) != tags.end();
}

}  // namespace

// ---- The category cells.

void LobbyHub::OnCategoryToggle() {
  OnCategoryToggle(UIToggle::current);
}

void LobbyHub::OnCategoryToggle(const Ref<UIToggle>& toggle) {
  if (!toggle || !toggle->value() || !ArmouryVisibility::IsLobbyShown()) return;
  const std::optional<int> category = ArmouryCategories::CategoryOfName(toggle->gameObject()->name());
  if (!category) throw ArgumentError("A category cell is named for no category: " + toggle->gameObject()->name());
  if (*category == currentCategory) return;
  groupSelections.clear();
  NewItemBadges::ClearSeenNewItems();
  OpenCategory(*category, std::nullopt, false);
}

bool LobbyHub::IsGroupCategoryBlocked() const {
  return ArmouryCategories::IsGroupedCategory(currentCategory) && cardGrid->FilledCards().empty();
}

bool LobbyHub::IsCategorySelectable(int category) const {
  if (IsGroupCategoryBlocked()) return false;
  if (category == ItemCategory::kPet) {
    const Ref<DefinitionCollection> pets = DefinitionCollection::get_Instance();
    if (!pets || pets->GetDisplayList().empty()) return false;
  }
  const auto found = categorySelectable.find(category);
  if (found == categorySelectable.end()) {
    Log::Error("No rule says whether the category {} can be chosen", ArmouryCategories::CategoryName(category));
    return false;
  }
  return found->second;
}

bool LobbyHub::IsFirstCellLocked() const {
  const std::vector<Ref<ItemListCell>> cells = cardGrid->FilledCards();
  if (cells.empty()) {
    Log::Error("The armoury's list has no first card");
    return true;
  }
  return !cells.front()->gameObject()->activeInHierarchy();
}

bool LobbyHub::CanSelectCategory(int category) const {
  if (ArmouryCategories::IsGroupedCategory(currentCategory) && IsFirstCellLocked()) return false;
  return IsCategorySelectable(category);
}

Ref<Transform> LobbyHub::get_ScreenRoot() const {
  return lobbyRoot ? lobbyRoot->transform() : transform();
}

bool LobbyHub::HasPreviewExtraComponents() const {
  return previewHintHolder && !previewHintHolder->GetComponentsInChildren<PreviewHint>(true).empty();
}

// ---- Switching.

std::vector<std::string> LobbyHub::GetWeaponSkinEntries() {
  std::vector<std::string> ids;
  for (const ItemSkin* skin : ItemSkinCatalogue::get_All())
    ids.push_back(skin->skinId);
  return ids;
}

std::string LobbyHub::WeaponTagForSlot(int slot, int& usedSlot) {
  usedSlot = slot;
  const std::string tag = GetDefaultWeaponTag(slot);
  if (!tag.empty()) return tag;
  if (!ItemManager::sharedManager || ItemManager::sharedManager->get_WeaponSlots().empty()) return "";
  const ItemManager::Entry& first = ItemManager::sharedManager->get_WeaponSlots().front();
  if (!first || !first->weapon) return "";
  const ItemRecord* record = ItemRegistry::GetByPrefabName(CommonUtils::GetCleanName(first->weapon));
  if (!record) return "";
  usedSlot = ItemRegistry::GetCategory(record->Tag);
  return GetDefaultWeaponTag(usedSlot);
}

std::string LobbyHub::GetDefaultWeaponTag(int category) {
  if (!ItemManager::sharedManager || category < 0) return "";
  ItemManager::sharedManager->CompleteLoading();
  const auto& lists = ItemManager::sharedManager->menuPrefabsShown;
  if (static_cast<size_t>(category) >= lists.size() || lists[category].empty()) return "";
  const ItemRecord* record = ItemRegistry::GetByPrefabName(CommonUtils::GetCleanName(lists[category].front()));
  return record ? record->Tag : "";
}

void LobbyHub::SelectCategory(int category, const std::optional<HubSelection>& selection, bool keepStoredItem) {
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

void LobbyHub::OpenCategory(int category, std::optional<HubSelection> selection, bool keepStoredItem) {
  (void)keepStoredItem;
  if (tabStrip && !tabStrip->get_SelectedId().empty()) tabCategories[static_cast<int>(GetSelectedTab())] = category;
  categoryRows->ShowRowOf(category);
  CommonUtils::SetActiveIfChanged(carousel->gameObject(), category == ItemCategory::kArmour);
  CommonUtils::SetActiveIfChanged(listPanel, category != ItemCategory::kArmour);
  categoryRows->FitShownRows();
  if (categoryTitle) categoryTitle->set_text(categoryRows->CellName(category));

  currentCategory = category;
  if (ArmouryCategories::IsWeaponCategory(category)) {
    const std::string carried = WornItems::GetWeaponSlotTags().at(category);
    if (!selection) {
      if (!carried.empty()) {
        selection = HubSelection{carried, category};
      } else {
        int used = category;
        const std::string tag = WeaponTagForSlot(category, used);
        selection = used == category ? MakeSelection(tag, category) : std::nullopt;
      }
    }
  } else {
    // The figure keeps a weapon in its hands, unless it holds one already.
    if (category != ArmouryCategories::kWeaponsGroup && !figure->HoldsCarriedLook()) {
      const std::string first = WornItems::GetWeaponSlotTags().at(0);
      figure->ShowWeapon(first.empty() ? ItemManager::GetDefaultWeaponTag() : first);
    }
    if (!selection) selection = DefaultSelectionOf(category);
    if (category == ItemCategory::kArmour) carousel->ScrollToStart();
  }
  HandleSelection(selection);
  gridRefreshFrames = 2;
}

// What a category opens on when no item is asked for.
std::optional<HubSelection> LobbyHub::DefaultSelectionOf(int category) const {
  const auto stored = [](int c) { return WornItems::GetStoredChainSelection(c); };
  const auto ownedAsStored = [&](int c) {
    const std::string worn = stored(c);
    return worn != WornItems::DefaultItemForCategory(c) && !worn.empty() &&
           ItemManager::LastOwnedInChainOrSpecial(worn) == worn;
  };
  switch (category) {
    case ItemCategory::kHat: {
      const std::vector<std::string> owned = ItemCategoryTable::BuildLeagueHatGroups()[ItemCategoryTable::kOwnedHats];
      if (ownedAsStored(6) && !Contains(owned, stored(6))) return MakeSelection(stored(6), 6);
      return Contains(WearLists::Of(ItemCategory::kHat), kDefaultHat) ? MakeSelection(kDefaultHat, ItemCategory::kHat)
                                                                      : std::nullopt;
    }
    case ItemCategory::kArmour: {
      const bool guided = !TrainingState::get_IsTrainingFinished() &&
                          TrainingState::get_TrainingStep() == TrainingState::kArmouryVisitStep;
      if (guided || trainingPending) {
        const std::string owned = ItemManager::LastOwnedInChainOrSpecial(ItemGrants::kStarterVest);
        return HubSelection{owned.empty() ? ItemGrants::kStarterVest : owned, 7};
      }
      if (ownedAsStored(7)) return MakeSelection(stored(7), 7);
      const std::vector<std::string>& list = WearLists::Of(ItemCategory::kArmour);
      if (list.empty()) return std::nullopt;
      const std::string owned = ItemManager::LastOwnedInChainOrSpecial(list.front());
      return MakeSelection(owned.empty() ? list.front() : owned, 7);
    }
    case ItemCategory::kSkin:
      return HubSelection{SkinsStore::DefaultSkinId, 8};
    case ItemCategory::kCape:
    case ItemCategory::kBoots:
    case ItemCategory::kMask: {
      // A cape page always opens on the first cape: the worn one is seen from behind anyway.
      if (category != ItemCategory::kCape && ownedAsStored(category)) return MakeSelection(stored(category), category);
      const std::vector<std::string>& list = WearLists::Of(category);
      if (list.empty()) return std::nullopt;
      const std::string owned = ItemManager::LastOwnedInChainOrSpecial(list.front());
      return MakeSelection(owned.empty() ? list.front() : owned, category);
    }
    case ItemCategory::kItemSkin: {
      const std::vector<std::string> skins = GetWeaponSkinEntries();
      return skins.empty() ? std::nullopt : MakeSelection(skins.front(), category);
    }
    case ItemCategory::kThrowingGadget:
    case ItemCategory::kToolGadget:
    case ItemCategory::kSupportGadget: {
      const std::string slot = UpgradeCatalogue::GetSlotTag(static_cast<GadgetCategory>(category));
      if (!slot.empty()) return HubSelection{slot, category};
      const std::vector<HubSelection> items = GetCategoryItems(category);
      return items.empty() ? std::nullopt : std::optional(items.front());
    }
    case ItemCategory::kPet: {
      std::string saved = DefinitionCollection::GetSavedSelection();
      if (saved.empty()) {
        const Ref<DefinitionCollection> pets = DefinitionCollection::get_Instance();
        const std::vector<std::string> listed = pets ? pets->GetDisplayList() : std::vector<std::string>{};
        if (!listed.empty()) saved = listed.front();
      }
      return MakeSelection(saved, category);
    }
    case ItemCategory::kEgg:
      try {
        const Ref<EggsManager> eggs = EggsManager::get_Instance();
        const std::vector<std::shared_ptr<Egg>> waiting =
            eggs ? eggs->GetEggsMatchingFirstFilter() : std::vector<std::shared_ptr<Egg>>{};
        if (!waiting.empty() && waiting.front())
          return HubSelection{std::to_string(waiting.front()->get_Counter()), category};
      } catch (const std::exception& error) {
        Log::Error("The first egg could not be chosen: {}", error.what());
      }
      return std::nullopt;
    case ArmouryCategories::kWeaponsGroup:
    case ArmouryCategories::kWearGroup:
    case ArmouryCategories::kGadgetsGroup: {
      const std::vector<HubSelection> items = GetCategoryItems(category);
      return items.empty() ? std::nullopt : std::optional(items.front());
    }
    default:
      return std::nullopt;
  }
}

void LobbyHub::HandleSelection(const std::optional<HubSelection>& selection) {
  if (currentCategory == ItemCategory::kArmour) {
    carousel->Build(selection);
  } else {
    if (listScrollView) listScrollView->set_enabled(true);
    BuildItemGrid(selection);
  }
  CheckTour();
}

void LobbyHub::RefreshPetCategory() {
  if (currentCategory == ItemCategory::kPet && ArmouryVisibility::IsLobbyShown())
    OpenCategory(ItemCategory::kPet, std::nullopt, false);
}

}  // namespace quenzo
