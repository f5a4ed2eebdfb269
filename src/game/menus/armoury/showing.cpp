#include <algorithm>

#include "engine/base/log.h"
#include "engine/device/application.h"
#include "engine/scene/game_time.h"
#include "engine/ui/layout/ui_scroll_view.h"
#include "game/items/gadgets/upgrade_catalogue.h"
#include "game/items/inventory/chain_ownership.h"
#include "game/items/inventory/fixed_weapons.h"
#include "game/items/inventory/item_manager.h"
#include "game/items/pets/definition_collection.h"
#include "game/items/wear/item_category.h"
#include "game/items/wear/item_category_table.h"
#include "game/menus/armoury/armoury_cameras.h"
#include "game/menus/armoury/armoury_categories.h"
#include "game/menus/armoury/armoury_category_rows.h"
#include "game/menus/armoury/armoury_choice.h"
#include "game/menus/armoury/armoury_figure.h"
#include "game/menus/armoury/armoury_lighting.h"
#include "game/menus/armoury/armoury_purchases.h"
#include "game/menus/armoury/armoury_tour.h"
#include "game/menus/armoury/armoury_visibility.h"
#include "game/menus/armoury/item_card_grid.h"
#include "game/menus/armoury/item_info_window.h"
#include "game/menus/armoury/item_list_cell.h"
#include "game/menus/armoury/lobby_hub.h"
#include "game/menus/armoury/new_item_badges.h"
#include "game/menus/armoury/worn_items.h"
#include "game/menus/shop/currency_shop.h"
#include "game/online/config/remote_config.h"
#include "game/online/profile/profile_window.h"
#include "game/progression/appearance/character_preview.h"
#include "game/progression/levels/player_experience.h"
#include "game/scene/hints/hint_overlay.h"
#include "game/services/analytics/analytics_events.h"
#include "game/startup/training_state.h"
#include "game/storage/storage.h"

namespace quenzo {
namespace {

constexpr int kUiRootFrames = 3;
// The analytics step of leaving the armoury at the end of the guided first visit.
constexpr int kArmouryLeftProgressStep = 13;

// The weapon slot that opens first: the one that the next match starts with.
int DefaultWeaponSlot() {
  if (!ItemManager::sharedManager) return 0;
  const int remembered = ItemManager::sharedManager->GetRememberedSlotIndex();
  return remembered == 1 ? 2 : remembered == 2 ? 4 : 0;
}

// What the armoury shows of an item asked for under `category`: the player's own step of its chain, or else the
// chain's first step, or else the item itself.
std::string ShownTagOf(const HubSelection& selection, int category) {
  std::string shown;
  if (ArmouryCategories::IsUpgradeChainCategory(category) || category == ArmouryCategories::kGadgetsGroup) {
    shown = UpgradeCatalogue::HighestOwnedLevel(selection.tag);
  } else if (category == ItemCategory::kPet) {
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
  if (!shown.empty()) return shown;
  if (ArmouryCategories::IsChainCategory(selection.category)) {
    for (const auto& [chainCategory, chains] : ItemCategoryTable::chainsByCategory()) {
      for (const auto& chain : chains) {
        if (!chain.empty() && std::ranges::find(chain, selection.tag) != chain.end()) return chain.front();
      }
    }
  }
  return selection.tag;
}

}  // namespace

bool ArmouryVisibility::IsLobbyShown() {
  const Ref<LobbyHub> hub = LobbyHub::Instance;
  return hub && hub->lobbyRoot && hub->lobbyRoot->activeInHierarchy();
}

void ArmouryVisibility::SetLobbyShown(bool shown) {
  if (LobbyHub::Instance) LobbyHub::Instance->SetShown(shown);
}

void LobbyHub::SetShown(bool shown) {
  const bool wasShown = ArmouryVisibility::IsLobbyShown();
  LobbyHub& hub = *this;

  // While the window of upgrades is open the armoury's back registration stays as it is: the window holds the key
  // above it, and a show closes the window (below), which leaves the key to the armoury again.
  const bool infoWindowOpen = static_cast<bool>(ItemInfoWindow::Instance);
  if (shown) {
    if (!infoWindowOpen) {
      hub.backHandle.Dispose();
      hub.backHandle = BackButtonStack::get_Instance()->Register(&hub, &LobbyHub::OnBackButton, "Armoury");
    }
  } else {
    if (hub.tour) hub.tour->HideStage();
    if (!infoWindowOpen) hub.backHandle.Dispose();
    Storage::FlushDirty();
  }

  hub.cameras->SwitchSceneCameras(!shown);
  if (shown) {
    try {
      if (hub.lobbyUiRoot) hub.lobbyUiRoot->SetActive(true);
      // Only a hidden armoury saves the scene's light: shown, what is in force is its own.
      if (!wasShown) hub.lighting->Apply();
      hub.shownAtTime = Time::realtimeSinceStartup();
      hub.RefreshCategoryCells();

      std::optional<HubSelection> selection;
      int category = 0;
      if (const std::optional<ArmouryChoice::Opening> pending = hub.choice->TakePending()) {
        selection = pending->selection;
        category = pending->category;
      } else {
        const int slot = DefaultWeaponSlot();
        const std::string tag = WornItems::GetWeaponSlotTags().at(slot);
        selection = HubSelection{tag.empty() ? FixedWeapons::GetDefaultWeaponTag() : tag, slot};
        category = slot;
      }
      if (selection && !selection->tag.empty()) selection->tag = ShownTagOf(*selection, category);
      ArmouryChoice::boughtInGroup.clear();
      hub.ActivateLobby();
      hub.SelectCategory(category, selection, true);
      if (const Ref<ItemInfoWindow> window = ItemInfoWindow::Instance) {
        window->transform()->SetParent(nullptr);
        Destroy(window->gameObject());
      }
    } catch (const std::exception& error) {
      Log::Error("The armoury could not be shown in full: {}", error.what());
      hub.lobbyRoot->SetActive(true);
    }
    hub.StartCoroutine(&LobbyHub::ShowCoroutine);
    hub.RefreshBalancesAndBadges();
    NewItemBadges::ClearSeenNewItems();
  } else {
    hub.lighting->Restore();
    RemoteConfig::ConfigApplied.Remove(&hub, &LobbyHub::OnDiscountsChanged);
    hub.figure->ShowWeapon("");
    hub.lobbyRoot->SetActive(false);
    for (const Ref<ItemListCell>& cell : hub.cardGrid->FilledCards())
      cell->SetSelected(false);
  }

  if (ArmouryVisibility::IsLobbyShown() == wasShown) return;
  if (!ArmouryVisibility::IsLobbyShown() && hub.preview) hub.preview->SetPet("");
  ArmouryVisibility::LobbyShownChanged.Raise(ArmouryVisibility::IsLobbyShown());
}

void LobbyHub::ShowCategoryObjectIfHidden() {
  const Ref<GameObject> list = listScrollView->gameObject();
  if (!list->activeSelf()) list->SetActive(true);
}

void LobbyHub::OnDiscountsChanged() {
  if (!ArmouryVisibility::IsLobbyShown()) return;
  RefreshCategoryCells();
  choice->RefreshViews();
}

// The armoury comes on over the scene: the scene's lights leave its layers to its own, it follows the server's
// discounts while shown, and its category cells allow what the scene allows.
void LobbyHub::ActivateLobby() {
  lighting->KeepSceneLightsOff();
  lobbyRoot->SetActive(true);
  RemoteConfig::ConfigApplied.Remove(this, &LobbyHub::OnDiscountsChanged);
  RemoteConfig::ConfigApplied.Add(this, &LobbyHub::OnDiscountsChanged);
  figure->PlayWeaponClip();
  figure->PlayPetClip();
  categoryRows->ApplySceneRestrictions();
}

Routine LobbyHub::WaitRealtime(float seconds) {
  const float start = Time::realtimeSinceStartup();
  while (Time::realtimeSinceStartup() - start < seconds)
    co_await NextFrame();
}

// On Android the list can be drawn before its cells are in place; a nudge a few frames later settles it.
Routine LobbyHub::DelayedListRefresh() {
  if (Application::platform() != RuntimePlatform::Android || !ArmouryVisibility::IsLobbyShown()) co_return;
  for (int frame = 0; frame < kUiRootFrames; ++frame)
    co_await NextFrame();
  try {
    listScrollView->MoveRelative({0, 2, 0});
    if (choice->get_Category() == ItemCategory::kSkin || choice->get_Category() == ItemCategory::kCape ||
        choice->get_Category() == ArmouryCategories::kWearGroup) {
      cardGrid->RefreshCards();
    }
  } catch (const std::exception& error) {
    Log::Error("The armoury's list could not be refreshed: {}", error.what());
  }
}

Routine LobbyHub::ShowCoroutine() {
  for (int frame = 0; frame < kUiRootFrames; ++frame)
    co_await NextFrame();
  if (lobbyUiRoot) lobbyUiRoot->SetActive(false);
}

// ---- Closing.

void LobbyHub::OnBackButton() {
  // A shop open over the armoury goes first; the next press leaves the armoury.
  const Ref<CurrencyShop> shop = CurrencyShop::get_Instance();
  if (shop && shop->IsWindowOpen()) {
    shop->OnBackPressed();
    return;
  }
  // The profile window keeps the key while the armoury has stepped aside for it; an armoury shown over the window
  // takes the key itself.
  const Ref<ProfileWindow> profile = ProfileWindow::get_Instance();
  if (profile && profile->get_IsOpen() && !ArmouryVisibility::IsLobbyShown()) return;
  // Until the training has come past the guided first visit, the back key does not leave: the way out is the back
  // arrow, which the visit opens at its last stage and which a training left half-way leaves open. The guide's words
  // say so.
  if (!TrainingState::get_IsTrainingFinished() && TrainingState::get_TrainingStep() <= TrainingStep::ArmouryVisit) {
    if (ArmouryVisibility::IsLobbyShown() && tour) tour->SayWhyTheArmouryStays();
    return;
  }
  if (trainingPending) {
    if (ArmouryVisibility::IsLobbyShown() && tour) tour->SayWhyTheArmouryStays();
    return;
  }
  if (ArmouryVisibility::IsLobbyShown()) closeRequested = true;
}

void LobbyHub::RequestClose() {
  const Ref<CurrencyShop> shop = CurrencyShop::get_Instance();
  if (shop && shop->IsWindowOpen()) {
    // The shop closes as its own button would close it, and the armoury follows once it has.
    Log::Info("The shop closes before the armoury");
    shop->OnBackPressed();
    closeAfterShopUntil = Time::realtimeSinceStartup() + kCloseAfterShopSeconds;
    return;
  }
  StartCoroutine(&LobbyHub::CloseRoutine);
}

// The close asked for while the shop was open, once the shop has gone.
void LobbyHub::CloseAfterShop() {
  if (closeAfterShopUntil == 0) return;
  if (Time::realtimeSinceStartup() > closeAfterShopUntil) {
    closeAfterShopUntil = 0;
    return;
  }
  const Ref<CurrencyShop> shop = CurrencyShop::get_Instance();
  if (shop && (shop->IsWindowOpen() || shop->get_IsSwitching())) return;
  closeAfterShopUntil = 0;
  if (ArmouryVisibility::IsLobbyShown() && !closing) StartCoroutine(&LobbyHub::CloseRoutine);
}

Routine LobbyHub::CloseRoutine() {
  closing = true;
  purchases->SetPendingConfirm(false, "");
  co_await NextFrame();
  if (!TrainingState::get_IsTrainingFinished() && TrainingState::get_TrainingStep() == TrainingStep::ArmouryVisit &&
      ArmouryTour::GetSavedStage() == ArmouryTour::kLastStage) {
    TrainingState::set_TrainingStep(TrainingStep::FirstMatches);
    if (const Ref<HintOverlay> hints = HintOverlay::get_Instance()) hints->QueueStartupHints();
    AnalyticsEvents::LogProgressStep(kArmouryLeftProgressStep);
    if (tour) tour->HideMarkers();
  }
  // The screen that opened the armoury takes it back, once: a later visit from elsewhere brings its own. Should that
  // screen have gone (a scene change took it), the armoury still closes.
  if (const std::function<void()> action = std::exchange(returnAction, nullptr)) action();
  if (ArmouryVisibility::IsLobbyShown()) ArmouryVisibility::SetLobbyShown(false);
  if (closeAction) closeAction();
  trainingPending = false;
  if (PlayerExperience::Instance) PlayerExperience::Instance->SetLevelBarVisible(false);
  purchases->set_PendingText("");
  closing = false;
}

void LobbyHub::SetScreenActive(bool active) {
  if (lobbyRoot) lobbyRoot->SetActive(active);
}

}  // namespace quenzo
