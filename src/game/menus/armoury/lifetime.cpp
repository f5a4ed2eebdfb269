/*
 * Sets the armoury's hub up when its object wakes and takes its subscriptions off when it is
 * destroyed. Awake builds the figure on the stage, applies the saved display switches to it and
 * leaves the armoury hidden, so later calls find everything in place. From Start on, a routine
 * looks once a second whether a note belongs beside the figure, using the open tab, the chosen
 * category and the children of the hint holder. Event handlers test whether the armoury is shown
 * before they rebuild a page or refresh the balances, because the hub outlives scene loads and
 * hears events while hidden.
 */
#include "engine/scene/lifetime.h"

#include "engine/base/errors.h"
#include "engine/base/log.h"
#include "engine/device/player_prefs.h"
#include "engine/scene/game_time.h"
#include "engine/scene/layers.h"
#include "engine/scene/resources.h"
#include "engine/ui/controls/ui_toggle.h"
#include "engine/ui/layout/ui_grid.h"
#include "engine/ui/layout/ui_scroll_view.h"
#include "engine/ui/ui_label.h"
#include "game/core/components/button_handler.h"
#include "game/core/definitions/coins_key.h"
#include "game/core/definitions/gems_key.h"
#include "game/core/definitions/item_storage_keys.h"
#include "game/core/definitions/layer_names.h"
#include "game/core/definitions/progress_keys.h"
#include "game/core/util/common_utils.h"
#include "game/items/gadgets/upgrade_catalogue.h"
#include "game/items/inventory/item_manager.h"
#include "game/items/pets/definition_collection.h"
#include "game/items/wear/item_category.h"
#include "game/items/wear/item_category_table.h"
#include "game/menus/armoury/armoury_cameras.h"
#include "game/menus/armoury/armoury_carousel.h"
#include "game/menus/armoury/armoury_categories.h"
#include "game/menus/armoury/armoury_category_rows.h"
#include "game/menus/armoury/armoury_choice.h"
#include "game/menus/armoury/armoury_figure.h"
#include "game/menus/armoury/armoury_figure_turning.h"
#include "game/menus/armoury/armoury_hints.h"
#include "game/menus/armoury/armoury_lighting.h"
#include "game/menus/armoury/armoury_painting.h"
#include "game/menus/armoury/armoury_pet_panel.h"
#include "game/menus/armoury/armoury_purchases.h"
#include "game/menus/armoury/armoury_tour.h"
#include "game/menus/armoury/armoury_try_out.h"
#include "game/menus/armoury/armoury_visibility.h"
#include "game/menus/armoury/chosen_item_bar.h"
#include "game/menus/armoury/display_switches.h"
#include "game/menus/armoury/hub_signal.h"
#include "game/menus/armoury/item_card_grid.h"
#include "game/menus/armoury/item_info_view.h"
#include "game/menus/armoury/item_list_cell.h"
#include "game/menus/armoury/lobby_hub.h"
#include "game/menus/armoury/new_item_badges.h"
#include "game/menus/armoury/preview_hint.h"
#include "game/menus/armoury/wear_lists.h"
#include "game/menus/armoury/worn_items.h"
#include "game/menus/widgets/lists/lobby_animated_list.h"
#include "game/menus/widgets/lists/scroll_center_on_child.h"
#include "game/menus/widgets/sliding_panel.h"
#include "game/online/config/remote_config.h"
#include "game/online/services/online_services.h"
#include "game/progression/appearance/character_preview.h"
#include "game/progression/eggs/eggs_manager.h"
#include "game/scene/hints/hint_overlay.h"
#include "game/storage/storage.h"

namespace quenzo {
namespace {

// Awake maps tabs 0 to 5 to categories, so seven handlers are one more than the mapped tabs.
constexpr int kTabHandlers = 7;
constexpr float kHintLoopSeconds = 1;
// The note's local z under the hint holder; the egg hint sits at zero instead.
constexpr float kTrainingHintDepth = -130;
constexpr char kEggHintPrefab[] = "menus/armoury/egg_hint";
constexpr char kCompanionSpotName[] = "Companion";
// Local to the figure's model: 0.8 units towards negative x, level with the model's origin and at
// the same depth.
const Vector3 kStageCompanionPlace{-0.8f, 0, 0};
constexpr char kTrainingHintPrefab[] = "menus/armoury/training_hint";
// The overlay's hint that the armoury's own training note replaces.
constexpr char kTrainingHintName[] = "armoury";

}  // namespace

QUENZO_REGISTER(LobbyHub);

// The strings are kept apart from the C++ names, so renaming a member does not rename its entry.
// OnCategoryToggle is overloaded, and the cast picks the form without parameters; its bare address
// would be ambiguous here.
void LobbyHub::Describe(Schema<LobbyHub>& schema) {
  schema.Required("lobbyRoot", &LobbyHub::lobbyRoot)
      .Field("lobbyUiRoot", &LobbyHub::lobbyUiRoot)
      .Required("tabStrip", &LobbyHub::tabStrip)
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
      .Field("hints", &LobbyHub::hints)
      .Required("previewDragArea", &LobbyHub::previewDragArea)
      .Required("previewPrefab", &LobbyHub::previewPrefab)
      .Field("categoryTitle", &LobbyHub::categoryTitle)
      .Required("coinsLabel", &LobbyHub::coinsLabel)
      .Required("gemsLabel", &LobbyHub::gemsLabel)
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
      .Field("closeButtonHandler", &LobbyHub::closeButtonHandler)
      .Field("detailedFigureToggle", &LobbyHub::detailedFigureToggle)
      .Field("detailedGearToggle", &LobbyHub::detailedGearToggle)
      .Method("OnDetailedFigureToggle", &LobbyHub::OnDetailedFigureToggle)
      .Method("OnDetailedGearToggle", &LobbyHub::OnDetailedGearToggle)
      .Method("OnSettingToggleHats", &LobbyHub::OnSettingToggleHats)
      .Method("RequestClose", &LobbyHub::RequestClose)
      .Method("OnCategoryToggle", static_cast<void (LobbyHub::*)()>(&LobbyHub::OnCategoryToggle))
      .Method("EquipSelection", &LobbyHub::EquipSelection)
      .Method("UnequipSelection", &LobbyHub::UnequipSelection)
      .Method("DelayedListRefresh", &LobbyHub::DelayedListRefresh);
}

// The order matters: the preview is made before the display switches are applied to its root, and
// the switches are loaded before the figure and the toggles read them.
void LobbyHub::Awake() {
  // Keys are tab indexes. Tab 0 stands for the whole group of weapons, while tab 1 names the
  // primary slot alone.
  tabCategories = {{0, ArmouryCategories::kWeaponsGroup}, {1, ItemCategory::kPrimary},        {2, ItemCategory::kHat},
                   {3, ItemCategory::kItemSkin},          {4, ItemCategory::kThrowingGadget}, {5, ItemCategory::kEgg}};
  // OnDestroy removes this handler and the next three with the same object and method, so a change
  // to a pair here has to be made there too.
  RemoteConfig::NewItemsChanged.Add(this, &LobbyHub::RefreshBalancesAndBadgesIfShown);
  EggsManager::EggReady.Add(this, &LobbyHub::ReopenEggsCategory);
  EggsManager::EggHatched.Add(this, &LobbyHub::ReopenEggsCategory);
  DefinitionCollection::Reloaded.Add(this, &LobbyHub::RefreshPetCategory);
  // The hub is tested at each call, and 0 is the answer once it is gone.
  HubSignal::add_Raised(
      [hub = Ref<LobbyHub>(this)](const std::string& tag) { return hub ? hub->CategoryOfTag(tag) : 0; });
  Storage::AddKeyListener(ProgressKeys::get_TutorialFinishedKey(), this, &LobbyHub::OnTutorialFinishedChanged);
  ItemListCell::TappedWhenSelected.Add(this, &LobbyHub::OnCellTappedAgain);
  if (closeButtonHandler) closeButtonHandler->Clicked.Add(this, &LobbyHub::RequestClose);
  WearLists::Fill();
  // One handler for each tab of the strip; a spare one stays unused.
  const Ref<LobbyHub> hub = this;
  // Taken by reference: the handlers are added to the strip's own list, not to a copy.
  std::vector<LobbyAnimatedList::SelectionHandler>& handlers = tabStrip->get_SelectionHandlers();
  for (int count = 0; count < kTabHandlers; ++count) {
    // Each handler is the same; which tab was chosen comes from the entry passed in, not from the
    // handler's place in the list.
    handlers.push_back([hub](Ref<SelectableListEntry> entry) {
      if (hub) hub->OnTabSelected(entry);
    });
  }
  CreatePreview();
  DisplaySwitches::LoadSaved();
  // A figure drawn plainly last time is drawn so again.
  if (!DisplaySwitches::get_DetailedFigures()) DisplaySwitches::ApplyDetailedFigures(get_PreviewRoot());
  // The toggles show the saved switches without running their change lists.
  CommonUtils::SetToggleSilently(detailedFigureToggle, DisplaySwitches::get_DetailedFigures());
  CommonUtils::SetToggleSilently(detailedGearToggle, DisplaySwitches::get_DetailedGear());
  // Set only once the figure exists: if CreatePreview throws, Awake ends before this line and
  // Instance is not pointed at a hub without a preview.
  Instance = this;
  DontDestroyOnLoad(gameObject());
  // Only the armoury's root goes off here. The note's routine tests for itself whether the armoury
  // is shown.
  lobbyRoot->SetActive(false);
}

void LobbyHub::OnDestroy() {
  EggsManager::EggReady.Remove(this, &LobbyHub::ReopenEggsCategory);
  EggsManager::EggHatched.Remove(this, &LobbyHub::ReopenEggsCategory);
  DefinitionCollection::Reloaded.Remove(this, &LobbyHub::RefreshPetCategory);
  Storage::RemoveKeyListener(ProgressKeys::get_TutorialFinishedKey(), this, &LobbyHub::OnTutorialFinishedChanged);
  RemoteConfig::NewItemsChanged.Remove(this, &LobbyHub::RefreshBalancesAndBadgesIfShown);
  // Awake does not add this one: ActivateLobby does, each time the armoury is shown. Removing it
  // here covers a hub destroyed while the armoury is still open.
  RemoteConfig::ConfigApplied.Remove(this, &LobbyHub::OnDiscountsChanged);
}

// The open category is brought to its base and passed along with the tag, so the choice on screen
// takes part in the lookup.
int LobbyHub::CategoryOfTag(const std::string& tag) const {
  return ItemCategoryTable::GetRequiredRank(tag, ArmouryCategories::BaseCategoryOf(choice->get_Category()));
}

// Only an open page of eggs has to be built again; on any other page the eggs are listed when
// their category is next opened. No selection is passed, so the page falls back to its default
// one.
void LobbyHub::ReopenEggsCategory() {
  if (ArmouryVisibility::IsLobbyShown() && choice->get_Category() == ItemCategory::kEgg)
    OpenCategory(ItemCategory::kEgg, std::nullopt, false);
}

void LobbyHub::OnTutorialFinishedChanged() {
  CheckTour();
}

void LobbyHub::CreatePreview() {
  const Ref<GameObject> model = Instantiate(previewPrefab, previewHolder);
  model->transform()->set_localPosition(Vector3::zero);
  model->transform()->set_localRotation(Quaternion::identity);
  // A copy keeps the layers of its prefab, and cameras draw by layer, so the whole model takes the
  // layer of its holder.
  model->SetLayerRecursively(previewHolder->gameObject()->layer());
  preview = model->GetComponent<CharacterPreview>();
  // Stops the setup at once, since the calls below and the rest of the hub work through this
  // component.
  if (!preview) throw NullReference("The armoury's figure has no CharacterPreview");
  // The stage is seen straight from the front and draws its models in order: the companion stands beside the
  // figure, facing the same way, where it hides none of it.
  if (const Ref<Transform> spot = model->transform()->Find(kCompanionSpotName)) {
    spot->set_localPosition(kStageCompanionPlace);
    spot->set_localRotation(Quaternion::identity);
  }
  preview->PlayIdle();
}

void LobbyHub::Start() {
  StartCoroutine(&LobbyHub::StartRoutine);
}

// The grid's cards are made once, before they are needed, and only shown, filled and hidden after that.
void LobbyHub::MakeCardsBehind() {
  // The exchange returns the old flag and sets it in one step: the first call gets false and goes
  // on, and a later one gets true and returns, even while the first is still making cards.
  if (std::exchange(makingCards, true)) return;
  StartCoroutine(cardGrid->MakeWarmupCards());
}

// Once a second, while the armoury is shown on a tab that has room for it, a note beside the figure: a ready egg, or
// else the training's word on armour. A note stays until something takes it away.
Routine LobbyHub::StartRoutine() {
  // The hint check uses the player's items and eggs, so the loop does not begin before both
  // managers exist.
  while (!OnlineServices::Instance || !ItemManager::sharedManager)
    co_await NextFrame();
  for (;;) {
    // Counted in real time, so a stopped or slowed game clock does not hold the notes back.
    co_await WaitRealtime(kHintLoopSeconds);
    // Caught inside the loop: an exception that left the routine would end it, and no later second
    // would try again.
    try {
      ShowStartupHint();
    } catch (const std::exception& error) {
      Log::Warning("The armoury's hint could not be shown: {}", error.what());
    }
  }
}

// The cheap tests come first, and the eggs are looked up only when a note could be placed.
void LobbyHub::ShowStartupHint() {
  if (!ArmouryVisibility::IsLobbyShown() || !previewHintHolder) return;
  const HubTab tab = GetSelectedTab();
  // On the offers tab only the wear group goes without a note. On other tabs the next line leaves
  // out categories whose base is the skin, so a grouped category counts as its base there.
  if (tab == HubTab::Offers && choice->get_Category() == ArmouryCategories::kWearGroup) return;
  if (tab != HubTab::Offers && ArmouryCategories::BaseCategoryOf(choice->get_Category()) == ItemCategory::kSkin) return;
  // The child count is what keeps this to one note: without it, each pass of the loop would add
  // another copy on top.
  if (tab == HubTab::Wear || previewHintHolder->childCount() > 0) return;
  // Declared outside the try, so a failed lookup leaves the list empty and the training note still
  // gets its turn.
  std::vector<std::shared_ptr<Egg>> eggs;
  try {
    eggs = EggsManager::get_Instance()->GetEggsMatchingSecondFilter();
  } catch (const std::exception& error) {
    Log::Error("The ready eggs could not be counted: {}", error.what());
  }
  if (!eggs.empty()) {
    const Ref<GameObject> hint = Instantiate(Resources::Load<GameObject>(kEggHintPrefab), previewHintHolder);
    hint->transform()->set_localPosition(Vector3::zero);
    hint->transform()->set_localScale(Vector3::one);
    hint->SetLayerRecursively(previewHintHolder->gameObject()->layer());
    // Several eggs may be ready, but the note shows the first; the list is known not to be empty
    // here.
    if (const Ref<PreviewHint> view = hint->GetComponentInChildren<PreviewHint>()) view->ShowEgg(eggs.front());
    return;
  }
  // Only a stored 1 asks for the training note; a missing key or another number ends here.
  if (Storage::GetInt(WornItems::kTrainingHintKey, false) != 1) return;
  const Ref<GameObject> hint = Instantiate(Resources::Load<GameObject>(kTrainingHintPrefab));
  // Attached without keeping its world position; its place, turn and size under the holder are
  // then set outright below.
  hint->transform()->SetParent(previewHintHolder, false);
  hint->SetLayerRecursively(LayerMask::NameToLayer(LayerNames::kUi));
  hint->transform()->set_localPosition({0, 0, kTrainingHintDepth});
  hint->transform()->set_localRotation(Quaternion::identity);
  hint->transform()->set_localScale(Vector3::one);
  figure->ShowArmour(ItemStorageKeys::get_WornArmourEmptyValue());
  trainingPending = true;
  if (const Ref<HintOverlay> overlay = HintOverlay::get_Instance()) overlay->Hide(kTrainingHintName);
}

void LobbyHub::OnDisable() {
  if (tour) tour->HideStage();
}

// Both numbers are read from storage at each call, so a label is as fresh as the last refresh and
// has to be refreshed after a balance changes.
void LobbyHub::RefreshBalances() {
  coinsLabel->set_text(std::to_string(Storage::GetInt(CoinsCurrency::CoinsKey)));
  gemsLabel->set_text(std::to_string(Storage::GetInt(GemsCurrency::GemsKey)));
}

// The form for events, which also arrive while the armoury is hidden.
void LobbyHub::RefreshBalancesAndBadgesIfShown() {
  if (ArmouryVisibility::IsLobbyShown()) RefreshBalancesAndBadges();
}

void LobbyHub::RefreshBalancesAndBadges() {
  RefreshBalances();
  if (newItemBadges) newItemBadges->Refresh();
}

}  // namespace quenzo
