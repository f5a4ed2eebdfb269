/*
 * Runs the armoury's screen: showing and hiding it, opening a category, and keeping its list sized
 * and scrolled from frame to frame. A show settles which item to open on, then goes through
 * SelectCategory, OpenCategory and ListCategory, which fill either the armour carousel or the grid
 * of cards. The category is written to the shared choice before anything is listed, since the
 * listing methods read it back from there. Building a grid also sets a count of frames, which
 * LateUpdate works off by sizing the cards and finally scrolling to the chosen one. Hiding undoes
 * the cameras, light and subscription that the show put in force.
 */
#include "game/menus/armoury/lobby_hub.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "engine/animation/animation_clip.h"
#include "engine/base/errors.h"
#include "engine/base/log.h"
#include "engine/base/text.h"
#include "engine/device/application.h"
#include "engine/device/player_prefs.h"
#include "engine/render/screen.h"
#include "engine/render/texture_2d.h"
#include "engine/scene/game_time.h"
#include "engine/scene/layers.h"
#include "engine/scene/lifetime.h"
#include "engine/scene/resources.h"
#include "engine/ui/controls/ui_toggle.h"
#include "engine/ui/layout/ui_grid.h"
#include "engine/ui/layout/ui_scroll_view.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_panel.h"
#include "engine/ui/ui_widget.h"
#include "game/core/components/button_handler.h"
#include "game/core/definitions/coins_key.h"
#include "game/core/definitions/gems_key.h"
#include "game/core/definitions/item_storage_keys.h"
#include "game/core/definitions/layer_names.h"
#include "game/core/definitions/progress_keys.h"
#include "game/core/flow/scene_loader.h"
#include "game/core/util/common_utils.h"
#include "game/items/gadgets/catalogue_record.h"
#include "game/items/gadgets/upgrade_catalogue.h"
#include "game/items/inventory/chain_ownership.h"
#include "game/items/inventory/fixed_weapons.h"
#include "game/items/inventory/item_manager.h"
#include "game/items/inventory/personal_discounts.h"
#include "game/items/pets/definition_collection.h"
#include "game/items/pets/definition_record.h"
#include "game/items/registry/item_registry.h"
#include "game/items/weapons/weapon_names.h"
#include "game/items/wear/item_category.h"
#include "game/items/wear/item_category_table.h"
#include "game/items/wear/wear_item_resource.h"
#include "game/localization/localizer.h"
#include "game/menus/armoury/armoury_balances.h"
#include "game/menus/armoury/armoury_cameras.h"
#include "game/menus/armoury/armoury_carousel.h"
#include "game/menus/armoury/armoury_categories.h"
#include "game/menus/armoury/armoury_category_rows.h"
#include "game/menus/armoury/armoury_choice.h"
#include "game/menus/armoury/armoury_closing.h"
#include "game/menus/armoury/armoury_equipping.h"
#include "game/menus/armoury/armoury_figure.h"
#include "game/menus/armoury/armoury_figure_turning.h"
#include "game/menus/armoury/armoury_hints.h"
#include "game/menus/armoury/armoury_lighting.h"
#include "game/menus/armoury/armoury_painting.h"
#include "game/menus/armoury/armoury_pet_panel.h"
#include "game/menus/armoury/armoury_purchases.h"
#include "game/menus/armoury/armoury_stage_notes.h"
#include "game/menus/armoury/armoury_tabs.h"
#include "game/menus/armoury/armoury_tour.h"
#include "game/menus/armoury/armoury_try_out.h"
#include "game/menus/armoury/armoury_visibility.h"
#include "game/menus/armoury/chosen_item_bar.h"
#include "game/menus/armoury/display_switches.h"
#include "game/menus/armoury/figure_detail_toggles.h"
#include "game/menus/armoury/hub_signal.h"
#include "game/menus/armoury/item_card_grid.h"
#include "game/menus/armoury/item_grants.h"
#include "game/menus/armoury/item_info.h"
#include "game/menus/armoury/item_info_view.h"
#include "game/menus/armoury/item_info_window.h"
#include "game/menus/armoury/item_list_cell.h"
#include "game/menus/armoury/new_item_badges.h"
#include "game/menus/armoury/preview_hint.h"
#include "game/menus/armoury/wear_lists.h"
#include "game/menus/armoury/worn_items.h"
#include "game/menus/shop/currency_shop.h"
#include "game/menus/widgets/lists/lobby_animated_list.h"
#include "game/menus/widgets/lists/scroll_center_on_child.h"
#include "game/menus/widgets/lists/selectable_list_entry.h"
#include "game/menus/widgets/sliding_panel.h"
#include "game/online/config/remote_config.h"
#include "game/online/profile/profile_window.h"
#include "game/online/services/online_services.h"
#include "game/progression/appearance/character_preview.h"
#include "game/progression/eggs/eggs_manager.h"
#include "game/progression/levels/player_experience.h"
#include "game/progression/pets/pet_hatch_window.h"
#include "game/progression/skins/editor/skin_editor.h"
#include "game/progression/skins/item_skin.h"
#include "game/progression/skins/item_skin_catalogue.h"
#include "game/progression/skins/skins_store.h"
#include "game/scene/animation/legacy_animation_player.h"
#include "game/scene/hints/hint_overlay.h"
#include "game/services/analytics/analytics_events.h"
#include "game/startup/training_state.h"
#include "game/storage/storage.h"

namespace quenzo {
namespace {

constexpr char kCompanionSpotName[] = "Companion";
// Measured from the figure's model, so the companion moves with it if the holder is moved.
const Vector3 kStageCompanionPlace{-0.8f, 0, 0};

constexpr char kEmptyListTerm[] = "armoury.empty";
// An offers page that the server features nothing on, or nothing the player has not bought.
constexpr char kNoOffersTerm[] = "armoury.noOffers";

// An empty tag means that there is no item, and it becomes no selection at all, so callers have a
// single case to test.
std::optional<HubSelection> MakeSelection(const std::string& tag, int category) {
  if (tag.empty()) return std::nullopt;
  return HubSelection{tag, category};
}

constexpr float kInfoRefreshSeconds = 1;
// Five checks a second instead of one each frame.
constexpr float kThrottledCheckSeconds = 0.2f;

// How many frames ShowCoroutine and DelayedListRefresh let pass before they act.
constexpr int kUiRootFrames = 3;

// The weapon slot that opens first: the one that the next match starts with.
int DefaultWeaponSlot() {
  // Without an item manager nothing is remembered, and the first slot opens.
  if (!ItemManager::sharedManager) return 0;
  const int remembered = ItemManager::sharedManager->GetRememberedSlotIndex();
  // The remembered index is not a slot number: 1 gives slot 2, 2 gives slot 4, and 0 or any other
  // value gives slot 0.
  return remembered == 1 ? 2 : remembered == 2 ? 4 : 0;
}

// What the armoury shows of an item asked for under `category`: the player's own step of its chain, or else the
// chain's first step, or else the item itself.
std::string ShownTagOf(const HubSelection& selection, int category) {
  // `category` picks the way of looking up the owned step, while the search through the chains
  // further down goes by the selection's own category. The two can differ when an item is opened
  // on a grouped page.
  std::string shown;
  if (ArmouryCategories::IsUpgradeChainCategory(category) || category == ArmouryCategories::kGadgetsGroup) {
    shown = UpgradeCatalogue::HighestOwnedLevel(selection.tag);
  } else if (category == ItemCategory::kPet) {
    // A failed lookup must not keep the armoury from opening, so the pet asked for is shown under
    // its own tag.
    try {
      const Ref<DefinitionCollection> pets = DefinitionCollection::get_Instance();
      const auto* pet = pets ? pets->FindPetById(selection.tag) : nullptr;
      shown = pet ? pet->get_Id() : selection.tag;
    } catch (const std::exception& error) {
      Log::Error("The pet \"{}\" could not be looked up: {}", selection.tag, error.what());
      shown = selection.tag;
    }
  } else {
    shown = ChainOwnership::LastOwnedInChainOrSpecial(selection.tag);
  }
  // Something was found, such as the step the player owns; the chain's first step is only for a
  // chain in which nothing is owned.
  if (!shown.empty()) return shown;
  if (ArmouryCategories::IsChainCategory(selection.category)) {
    // The chains of all categories are searched for the one that holds the tag. With a chain of a,
    // b, c and none of them owned, asking for c shows a.
    for (const auto& [chainCategory, chains] : ItemCategoryTable::chainsByCategory()) {
      for (const auto& chain : chains) {
        if (!chain.empty() && std::ranges::find(chain, selection.tag) != chain.end()) return chain.front();
      }
    }
  }
  // Reached by items that stand in no chain, and by those whose category has none.
  return selection.tag;
}

}  // namespace

QUENZO_REGISTER(LobbyHub);

// Of the two forms of OnCategoryToggle, the one without parameters is registered; it finds the
// toggle through UIToggle::current.
void LobbyHub::Describe(Schema<LobbyHub>& schema) {
  schema.Required("lobbyRoot", &LobbyHub::lobbyRoot)
      .Field("lobbyUiRoot", &LobbyHub::lobbyUiRoot)
      .Required("tabs", &LobbyHub::tabs)
      .Required("categoryRows", &LobbyHub::categoryRows)
      .Required("listScrollView", &LobbyHub::listScrollView)
      .Required("cardGrid", &LobbyHub::cardGrid)
      .Required("choice", &LobbyHub::choice)
      .Required("purchases", &LobbyHub::purchases)
      .Required("carousel", &LobbyHub::carousel)
      .Required("listPanel", &LobbyHub::listPanel)
      .Field("chosenItemBar", &LobbyHub::chosenItemBar)
      .Required("previewHolder", &LobbyHub::previewHolder)
      .Field("previewHintHolder", &LobbyHub::previewHintHolder)
      .Required("balances", &LobbyHub::balances)
      .Required("equipping", &LobbyHub::equipping)
      .Required("closer", &LobbyHub::closer)
      .Field("hints", &LobbyHub::hints)
      .Required("previewDragArea", &LobbyHub::previewDragArea)
      .Required("previewPrefab", &LobbyHub::previewPrefab)
      .Field("categoryTitle", &LobbyHub::categoryTitle)
      .Field("emptyLabel", &LobbyHub::emptyLabel)
      .Required("infoView", &LobbyHub::infoView)
      .Field("newItemBadges", &LobbyHub::newItemBadges)
      .Field("tour", &LobbyHub::tour)
      .Field("painting", &LobbyHub::painting)
      .Field("figure", &LobbyHub::figure)
      .Required("figureTurning", &LobbyHub::figureTurning)
      .Required("petPanel", &LobbyHub::petPanel)
      .Required("cameras", &LobbyHub::cameras)
      .Required("lighting", &LobbyHub::lighting)
      .Field("tryOut", &LobbyHub::tryOut)
      .Method("OnCategoryToggle", static_cast<void (LobbyHub::*)()>(&LobbyHub::OnCategoryToggle))
      .Method("DelayedListRefresh", &LobbyHub::DelayedListRefresh);
}

// The preview has to exist before the switches are applied to its root, and Instance is set after
// it, so a figure that cannot be made leaves Instance as it was.
void LobbyHub::Awake() {
  EggsManager::EggReady.Add(this, &LobbyHub::ReopenEggsCategory);
  EggsManager::EggHatched.Add(this, &LobbyHub::ReopenEggsCategory);
  DefinitionCollection::Reloaded.Add(this, &LobbyHub::RefreshPetCategory);
  // The lambda holds a reference that it tests at each call, and answers 0 when the hub is gone.
  HubSignal::add_Raised(
      [hub = Ref<LobbyHub>(this)](const std::string& tag) { return hub ? hub->CategoryOfTag(tag) : 0; });
  ItemListCell::TappedWhenSelected.Add(this, &ItemInfoWindow::OnCellTappedAgain);
  WearLists::Fill();
  CreatePreview();
  DisplaySwitches::LoadSaved();
  // A figure drawn plainly last time is drawn so again.
  if (!DisplaySwitches::get_DetailedFigures()) DisplaySwitches::ApplyDetailedFigures(get_PreviewRoot());
  Instance = this;
  DontDestroyOnLoad(gameObject());
  // The armoury starts hidden; SetShown turns this root on through ActivateLobby.
  lobbyRoot->SetActive(false);
}

void LobbyHub::OnDestroy() {
  EggsManager::EggReady.Remove(this, &LobbyHub::ReopenEggsCategory);
  EggsManager::EggHatched.Remove(this, &LobbyHub::ReopenEggsCategory);
  DefinitionCollection::Reloaded.Remove(this, &LobbyHub::RefreshPetCategory);
  // ActivateLobby adds this handler and hiding removes it; here it is removed for a hub destroyed
  // while shown.
  RemoteConfig::ConfigApplied.Remove(this, &LobbyHub::OnDiscountsChanged);
}

int LobbyHub::CategoryOfTag(const std::string& tag) const {
  return ItemCategoryTable::GetRequiredRank(tag, ArmouryCategories::BaseCategoryOf(choice->get_Category()));
}

// On another page there is nothing to rebuild, as opening the eggs lists them afresh.
void LobbyHub::ReopenEggsCategory() {
  if (ArmouryVisibility::IsLobbyShown() && choice->get_Category() == ItemCategory::kEgg)
    OpenCategory(ItemCategory::kEgg, std::nullopt, false);
}

void LobbyHub::CreatePreview() {
  const Ref<GameObject> model = Instantiate(previewPrefab, previewHolder);
  model->transform()->set_localPosition(Vector3::zero);
  model->transform()->set_localRotation(Quaternion::identity);
  // The copy comes with its prefab's layers, and a camera draws by layer, so each part is moved to
  // the holder's.
  model->SetLayerRecursively(previewHolder->gameObject()->layer());
  preview = model->GetComponent<CharacterPreview>();
  // Checked here, with a message that names the cause, instead of at the first use of a null
  // preview.
  if (!preview) throw NullReference("The armoury's figure has no CharacterPreview");
  // The stage is seen straight from the front and draws its models in order: the companion stands beside the
  // figure, facing the same way, where it hides none of it.
  if (const Ref<Transform> spot = model->transform()->Find(kCompanionSpotName)) {
    spot->set_localPosition(kStageCompanionPlace);
    spot->set_localRotation(Quaternion::identity);
  }
  preview->PlayIdle();
}

void LobbyHub::OnDisable() {
  if (tour) tour->HideStage();
}

// The category is taken from the choice, which must be set before this is called. The cards are
// filled first, so that the item to choose can be found among them.
void LobbyHub::BuildItemGrid(const std::optional<HubSelection>& selection) {
  const int category = choice->get_Category();
  cardGrid->Fill(ArmouryChoice::ItemsOf(category), ArmouryCategories::IsGroupedCategory(category), category);
  listScrollView->ResetPosition();
  // The panel may not have its size before the next frame's layout.
  gridRefreshFrames = 2;
  // Without a selection the list is still told, so that the choice matches the new cards.
  choice->ChooseInList(selection);
  if (emptyLabel) {
    // An empty page of eggs leaves the word to its information panel, which says where eggs come from; any other
    // page says that it is empty.
    const bool empty = cardGrid->FilledCards().empty() && category != ItemCategory::kEgg;
    emptyLabel->gameObject()->SetActive(empty);
    if (empty) {
      // A grouped category lists offers, so its empty page gets the term for offers.
      emptyLabel->set_text(
          Localizer::Get(ArmouryCategories::IsGroupedCategory(category) ? kNoOffersTerm : kEmptyListTerm));
    }
  }
}

// Brings what is on screen in line with the player's items without building the list again, so the
// cards and the scroll position stay.
void LobbyHub::RefreshCategoryCells() {
  for (const int category : ArmouryCategories::AllCategories())
    categoryRows->RefreshCell(category);
  for (const Ref<ItemListCell>& cell : cardGrid->FilledCards())
    cell->Refresh();
  figure->DressInWornItems();
  const HubSelection chosen = choice->get_Current();
  // Comes after the dressing: the figure has just been put in what the player wears, and a weapon
  // chosen in the list, carried or not, goes back into its hands.
  if (preview && ArmouryCategories::IsWeaponCategory(chosen.category)) figure->ShowWeapon(chosen.tag);
}

// Lists the open category again on the item already chosen, so a new layout does not lose the
// player's choice.
void LobbyHub::LayoutCategoryColumns() {
  if (ArmouryVisibility::IsLobbyShown()) ListCategory(choice->get_Current());
}

// The callback is optional, and nothing happens while none is set.
void LobbyHub::NotifyItemPurchased(const std::string& tag) {
  if (onItemPurchased) onItemPurchased(tag);
}

void LobbyHub::NotifySkinEquipped(const std::string& name) {
  if (onSkinEquipped) onSkinEquipped(name);
}

// The toggle system sets UIToggle::current to the toggle that is reporting while its callbacks
// run, so this form is of use only from such a callback.
void LobbyHub::OnCategoryToggle() {
  OnCategoryToggle(UIToggle::current);
}

void LobbyHub::OnCategoryToggle(const Ref<UIToggle>& toggle) {
  // A toggle reports going off as well as on; when one cell takes over from another, only the one
  // that went on opens a category.
  if (!toggle || !toggle->value() || !ArmouryVisibility::IsLobbyShown()) return;
  // The cell's object name is the key to its category, so renaming a cell in the scene breaks the
  // link and ends in the error below.
  const std::optional<int> category = ArmouryCategories::CategoryOfName(toggle->gameObject()->name());
  if (!category) throw ArgumentError("A category cell is named for no category: " + toggle->gameObject()->name());
  // Opening the same category again would rebuild its list and scroll it back for nothing.
  if (*category == choice->get_Category()) return;
  // The purchases kept for the old page are dropped when the player moves to another category.
  // Rebuilds that call OpenCategory directly, as for eggs and pets, leave them alone.
  ArmouryChoice::boughtInGroup.clear();
  NewItemBadges::ClearSeenNewItems();
  OpenCategory(*category, std::nullopt, false);
}

Ref<Transform> LobbyHub::get_ScreenRoot() const {
  return lobbyRoot ? lobbyRoot->transform() : transform();
}

// Inactive hints are counted too.
bool LobbyHub::HasPreviewExtraComponents() const {
  return previewHintHolder && !previewHintHolder->GetComponentsInChildren<PreviewHint>(true).empty();
}

// The way in from code: the tab and the category's cell are brought into line before the page
// opens. OpenCategory by itself switches neither.
void LobbyHub::SelectCategory(int category, const std::optional<HubSelection>& selection, bool keepStoredItem) {
  tabs->HoldTabOf(category);
  categoryRows->SwitchOn(category);
  OpenCategory(category, selection, keepStoredItem);
}

void LobbyHub::OpenCategory(int category, const HubSelection& selection) {
  // Turns an empty tag into no selection, so that the category's own default is chosen.
  OpenCategory(category, selection.tag.empty() ? std::nullopt : std::optional(selection), false);
}

// Opens a category's page: the rows and title first, then the choice of an item where none was
// given, then the list. A weapon slot and any other category find their default in different ways.
void LobbyHub::OpenCategory(int category, std::optional<HubSelection> selection, bool keepStoredItem) {
  (void)keepStoredItem;
  tabs->RememberCategory(category);
  categoryRows->ShowRowOf(category);
  // Armour has the carousel and everything else has the list, so of the two exactly one is on
  // after these lines.
  CommonUtils::SetActiveIfChanged(carousel->gameObject(), category == ItemCategory::kArmour);
  CommonUtils::SetActiveIfChanged(listPanel, category != ItemCategory::kArmour);
  categoryRows->FitShownRows();
  if (categoryTitle) categoryTitle->set_text(categoryRows->CellName(category));

  // Has to come before ListCategory, which reads the category from the choice to pick the carousel
  // or the grid and to fill it.
  choice->set_Category(category);
  if (ArmouryCategories::IsWeaponCategory(category)) {
    // For weapons the category number is also the slot number, so it indexes the slots directly.
    const std::string carried = WornItems::GetWeaponSlotTags().at(category);
    if (!selection) {
      if (!carried.empty()) {
        selection = HubSelection{carried, category};
      } else {
        // The call can answer with a weapon of another slot and reports that through `used`.
        // Opened on slot 2 and told slot 0, the page starts with nothing chosen, because that
        // weapon is not in this list.
        int used = category;
        const std::string tag = ArmouryChoice::WeaponTagForSlot(category, used);
        selection = used == category ? MakeSelection(tag, category) : std::nullopt;
      }
    }
  } else {
    // The figure keeps a weapon in its hands, unless it holds one already.
    if (category != ArmouryCategories::kWeaponsGroup && !figure->HoldsCarriedLook()) {
      // The first slot's weapon is used, or the default one when that slot is empty.
      const std::string first = WornItems::GetWeaponSlotTags().at(0);
      figure->ShowWeapon(first.empty() ? FixedWeapons::GetDefaultWeaponTag() : first);
    }
    if (!selection) selection = choice->DefaultOf(category);
    if (category == ItemCategory::kArmour) carousel->ScrollToStart();
  }
  ListCategory(selection);
  // Set again because the armour page does not pass through BuildItemGrid, which sets it for the
  // others.
  gridRefreshFrames = 2;
}

// Fills the page of the category that the choice holds; it does not change the category, so the
// caller sets that first.
void LobbyHub::ListCategory(const std::optional<HubSelection>& selection) {
  if (choice->get_Category() == ItemCategory::kArmour) {
    carousel->Build(selection);
  } else {
    // HoldListStill may have switched the scroll view off, and a newly built list has to scroll
    // again.
    if (listScrollView) listScrollView->set_enabled(true);
    BuildItemGrid(selection);
  }
  if (tour) tour->Check();
}

// The list is built again on the pet chosen, as long as it is still listed: a pet that the pet window has just made
// the choice stays chosen when the window closes, where it would otherwise give way to the equipped one.
void LobbyHub::RefreshPetCategory() {
  if (choice->get_Category() != ItemCategory::kPet || !ArmouryVisibility::IsLobbyShown()) return;
  // Copied before the page is opened again, which changes the choice.
  const HubSelection current = choice->get_Current();
  const std::vector<HubSelection> pets = ArmouryChoice::ItemsOf(ItemCategory::kPet);
  // Tag and category must both match a listed pet. If the chosen pet has left the list, no
  // selection is passed and the default is taken.
  const bool listed = current.category == ItemCategory::kPet && std::ranges::find(pets, current) != pets.end();
  OpenCategory(ItemCategory::kPet, listed ? std::optional(current) : std::nullopt, false);
}

void LobbyHub::Update() {
  // None of the work below is done while the root is off.
  if (!lobbyRoot->activeInHierarchy()) return;
  const float now = Time::realtimeSinceStartup();
  if (const Ref<PlayerExperience> experience = PlayerExperience::Instance) {
    const Ref<CurrencyShop> shop = CurrencyShop::get_Instance();
    const bool shopOpen = shop && shop->IsWindowOpen();
    // The level bar gives way to whatever else takes the screen: a note beside the figure, the
    // skin editor, the currency shop or the hatching window. One of them is enough to hide it.
    experience->SetLevelBarVisible((!previewHintHolder || previewHintHolder->childCount() == 0) &&
                                   !SkinEditor::EditorRoot && !shopOpen && !PetHatchWindow::IsOpen());
  }
  // A personal discount's time left counts down on the panel.
  if (now - lastInfoRefreshTime >= kInfoRefreshSeconds && choice->get_Category() != ItemCategory::kPet) {
    // The time is noted even when the item has no discount, so the lookup runs at most once a
    // second.
    lastInfoRefreshTime = now;
    const Ref<PersonalDiscounts> discounts = PersonalDiscounts::Instance;
    if (infoView && !choice->get_Current().tag.empty() && discounts &&
        discounts->HasDiscountStamp(choice->get_Current().tag))
      ItemInfo::RefreshTimerLabel(*infoView, choice->get_Current().tag);
  }
  // The first update only sets the flag, so the check of new items begins a frame later at the
  // earliest.
  if (updatedOnce && now - lastThrottledUpdateTime >= kThrottledCheckSeconds) {
    lastThrottledUpdateTime = now;
    CheckNewItemsInList();
  }
  updatedOnce = true;
  figureTurning->FollowDragAndIdle(now);
  // The carousel's choice follows its scroll offset, so this runs each frame, not only on a tap.
  carousel->SelectCardAtScrollOffset();
}

void LobbyHub::LateUpdate() {
  // The window was resized with the list open: the cards take the list's new width, and a shape that wants another
  // number of columns lays the list out again, with the empty places of its last row.
  if (gridRefreshFrames == 0 && cardGrid->get_Sized() && ArmouryVisibility::IsLobbyShown() &&
      choice->get_Category() != ItemCategory::kArmour && listScrollView &&
      listScrollView->gameObject()->activeInHierarchy()) {
    // A new number of columns needs a full rebuild, while a new width alone only needs the cards
    // sized again. Both set the frame count, so the block below starts on it in this same frame.
    // The test above waits for a count of 0, which keeps a resize from restarting work that is
    // still under way.
    if (cardGrid->ColumnsChanged()) {
      BuildItemGrid(choice->get_Current());
    } else if (cardGrid->WidthChanged()) {
      // Sized again below, and scrolled back to the chosen card as after a build.
      gridRefreshFrames = 2;
    }
  }
  // A build sets the count to 2. The first pass sizes the cards and leaves 1; the second sizes
  // them again, reaches 0, resets the scroll and goes to the chosen card, whose place is only
  // right once the sizes are.
  if (gridRefreshFrames > 0) {
    if (const Ref<UIPanel> panel = listScrollView->GetComponent<UIPanel>()) panel->SetDirty();
    cardGrid->SizeCards();
    // The panel may not have had its size before the layout of this frame.
    if (--gridRefreshFrames == 0) {
      listScrollView->ResetPosition();
      choice->ScrollToCurrent();
    }
    // A spring still running would go on pulling the list towards a target from before the new
    // sizes.
    listScrollView->DisableSpring();
    listScrollView->RestrictWithinBounds(true);
    categoryRows->FitShownRows();
  }
  if (ArmouryVisibility::IsLobbyShown()) {
    carousel->ScaleCards();
    // A request for one frame: the flag is cleared before the work, so it is not repeated until
    // set again.
    if (refreshScrollNextFrame) {
      refreshScrollNextFrame = false;
      listScrollView->DisableSpring();
      listScrollView->RestrictWithinBounds(true);
    }
    // The rows are fitted once on the first shown frame; after that, opening a category or a
    // resize does it.
    if (!columnsLaidOut) {
      categoryRows->FitShownRows();
      columnsLaidOut = true;
    }
  }
}

// The new items among the cards light the badges of their tab and category.
void LobbyHub::CheckNewItemsInList() {
  try {
    // Grouped pages are left out, and a hidden grid has no cards in sight to check.
    if (ArmouryCategories::IsGroupedCategory(choice->get_Category()) || !cardGrid->IsShown()) return;
    if (newItemBadges && newItemBadges->ListShowsNewItems()) balances->RefreshBalancesAndBadges();
  } catch (const std::exception& error) {
    Log::Error("The new items in sight could not be checked: {}", error.what());
  }
}

Ref<Transform> LobbyHub::get_PreviewRoot() const {
  // Null until CreatePreview has found the figure.
  return preview ? preview->transform() : nullptr;
}

Ref<Transform> LobbyHub::get_PreviewTransform() const {
  // The holder's first child, whatever it is, or null when the holder is empty; it does not go
  // through `preview`.
  return previewHolder->childCount() > 0 ? previewHolder->GetChild(0) : nullptr;
}

void LobbyHub::SetShown(bool shown) {
  // Read before anything changes: it decides below whether the scene's light is saved and whether
  // listeners hear of a change.
  const bool wasShown = ArmouryVisibility::IsLobbyShown();
  LobbyHub& hub = *this;

  // While the window of upgrades is open the armoury's back registration stays as it is: the window holds the key
  // above it, and a show closes the window (below), which leaves the key to the armoury again.
  const bool infoWindowOpen = static_cast<bool>(ItemInfoWindow::Instance);
  if (shown) {
    if (!infoWindowOpen) {
      // Showing an armoury that is already shown comes through here again, so the old registration
      // goes before the new one is made, and the back key is held once.
      hub.backHandle.Dispose();
      hub.backHandle =
          BackButtonStack::get_Instance()->Register(hub.closer.Get(), &ArmouryClosing::OnBackButton, "Armoury");
    }
  } else {
    if (hub.tour) hub.tour->HideStage();
    if (!infoWindowOpen) hub.backHandle.Dispose();
    // What changed in the armoury is written out when it closes, not left for a later save.
    Storage::FlushDirty();
  }

  hub.cameras->SwitchSceneCameras(!shown);
  if (shown) {
    // A failure in one step must not cost the player the whole screen: it is logged, and the
    // handler below turns the root on with what is ready.
    try {
      if (hub.lobbyUiRoot) hub.lobbyUiRoot->SetActive(true);
      // Only a hidden armoury saves the scene's light: shown, what is in force is its own.
      if (!wasShown) hub.lighting->Apply();
      hub.shownAtTime = Time::realtimeSinceStartup();
      hub.RefreshCategoryCells();

      std::optional<HubSelection> selection;
      int category = 0;
      // An opening asked for beforehand is taken and wins over the default. Otherwise the slot of
      // the remembered weapon opens: index 1 gives slot 2, with the weapon carried there, or the
      // default weapon if slot 2 is empty.
      if (const std::optional<ArmouryChoice::Opening> pending = hub.choice->TakePending()) {
        selection = pending->selection;
        category = pending->category;
      } else {
        const int slot = DefaultWeaponSlot();
        const std::string tag = WornItems::GetWeaponSlotTags().at(slot);
        selection = HubSelection{tag.empty() ? FixedWeapons::GetDefaultWeaponTag() : tag, slot};
        category = slot;
      }
      // The request may name a step of a chain that is not the player's, so the tag is exchanged
      // for the one to show before it is looked for in the list.
      if (selection && !selection->tag.empty()) selection->tag = ShownTagOf(*selection, category);
      ArmouryChoice::boughtInGroup.clear();
      // The root comes on before the category is opened, so the list is built on active objects.
      hub.ActivateLobby();
      hub.SelectCategory(category, selection, true);
      if (const Ref<ItemInfoWindow> window = ItemInfoWindow::Instance) {
        // Destruction waits for the end of the frame, so the window is taken out of its parent at
        // once.
        window->transform()->SetParent(nullptr);
        Destroy(window->gameObject());
      }
    } catch (const std::exception& error) {
      Log::Error("The armoury could not be shown in full: {}", error.what());
      hub.lobbyRoot->SetActive(true);
    }
    // Started after the try, so lobbyUiRoot is switched off again a few frames later even if the
    // show failed halfway.
    hub.StartCoroutine(&LobbyHub::ShowCoroutine);
    hub.balances->RefreshBalancesAndBadges();
    NewItemBadges::ClearSeenNewItems();
  } else {
    hub.lighting->Restore();
    RemoteConfig::ConfigApplied.Remove(&hub, &LobbyHub::OnDiscountsChanged);
    hub.figure->ShowWeapon("");
    hub.lobbyRoot->SetActive(false);
    // The cards stay filled while hidden, so their marks are cleared here and do not greet the
    // next show.
    for (const Ref<ItemListCell>& cell : hub.cardGrid->FilledCards())
      cell->SetSelected(false);
  }

  // Listeners hear only of a real change: a second show in a row does all the work above but
  // raises nothing.
  if (ArmouryVisibility::IsLobbyShown() == wasShown) return;
  // The pet is taken off the figure before the listeners are told.
  if (!ArmouryVisibility::IsLobbyShown() && hub.preview) hub.preview->SetPet("");
  ArmouryVisibility::LobbyShownChanged.Raise(ArmouryVisibility::IsLobbyShown());
}

void LobbyHub::ShowCategoryObjectIfHidden() {
  const Ref<GameObject> list = listScrollView->gameObject();
  if (!list->activeSelf()) list->SetActive(true);
}

void LobbyHub::OnDiscountsChanged() {
  // A hidden armoury needs no refresh, as a show refreshes the cells itself.
  if (!ArmouryVisibility::IsLobbyShown()) return;
  RefreshCategoryCells();
  choice->RefreshViews();
}

// The armoury comes on over the scene: the scene's lights leave its layers to its own, it follows the server's
// discounts while shown, and its category cells allow what the scene allows.
void LobbyHub::ActivateLobby() {
  lighting->KeepSceneLightsOff();
  lobbyRoot->SetActive(true);
  // Removed before it is added, so showing an open armoury again does not leave the handler on the
  // event twice.
  RemoteConfig::ConfigApplied.Remove(this, &LobbyHub::OnDiscountsChanged);
  RemoteConfig::ConfigApplied.Add(this, &LobbyHub::OnDiscountsChanged);
  // The clips are started after the root is on, since an animation does not play on an inactive
  // object.
  figure->PlayWeaponClip();
  figure->PlayPetClip();
  // Done at each show, because the hub stays from scene to scene and the restrictions belong to
  // the current one.
  categoryRows->ApplySceneRestrictions();
}

// On Android the list can be drawn before its cells are in place; a nudge a few frames later settles it.
Routine LobbyHub::DelayedListRefresh() {
  if (Application::platform() != RuntimePlatform::Android || !ArmouryVisibility::IsLobbyShown()) co_return;
  for (int frame = 0; frame < kUiRootFrames; ++frame)
    co_await NextFrame();
  try {
    // A move of two units is enough to make the scroll view place its content again.
    listScrollView->MoveRelative({0, 2, 0});
    // On these pages the cards themselves are refreshed too; elsewhere the nudge is enough.
    if (choice->get_Category() == ItemCategory::kSkin || choice->get_Category() == ItemCategory::kCape ||
        choice->get_Category() == ArmouryCategories::kWearGroup) {
      cardGrid->RefreshCards();
    }
  } catch (const std::exception& error) {
    Log::Error("The armoury's list could not be refreshed: {}", error.what());
  }
}

// lobbyUiRoot is needed only while the armoury comes on: SetShown turns it on, and it goes off
// again after three frames.
Routine LobbyHub::ShowCoroutine() {
  for (int frame = 0; frame < kUiRootFrames; ++frame)
    co_await NextFrame();
  if (lobbyUiRoot) lobbyUiRoot->SetActive(false);
}

// Switches the root alone. Cameras, light, back key and listeners stay as they are, so this is no
// substitute for SetShown.
void LobbyHub::SetScreenActive(bool active) {
  if (lobbyRoot) lobbyRoot->SetActive(active);
}

}  // namespace quenzo
