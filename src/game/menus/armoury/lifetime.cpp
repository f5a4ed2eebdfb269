#include "engine/scene/lifetime.h"

#include "engine/base/errors.h"
#include "engine/base/log.h"
#include "engine/render/camera.h"
#include "engine/scene/game_time.h"
#include "engine/ui/controls/ui_toggle.h"
#include "engine/ui/layout/ui_grid.h"
#include "engine/ui/layout/ui_scroll_view.h"
#include "engine/ui/ui_label.h"
#include "game/core/definitions/storage_keys.h"
#include "game/items/wear/item_category.h"
#include "game/menus/armoury/item_info_view.h"
#include "game/menus/armoury/item_list_cell.h"
#include "game/menus/armoury/lobby_hub.h"
#include "game/menus/armoury/preview_rotation.h"
#include "game/progression/appearance/character_preview.h"
#include "game/storage/storage.h"

namespace quenzo {
namespace {

constexpr float kPurchaseNoticeSeconds = 2;
constexpr float kBalanceRefreshSeconds = 0.25f;

}  // namespace

QUENZO_REGISTER(LobbyHub);

void LobbyHub::Describe(Schema<LobbyHub>& schema) {
  schema.Required("lobbyRoot", &LobbyHub::lobbyRoot)
      .Field("lobbyUiRoot", &LobbyHub::lobbyUiRoot)
      .Required("tabs", &LobbyHub::tabs)
      .Required("categoryRows", &LobbyHub::categoryRows)
      .Required("listScrollView", &LobbyHub::listScrollView)
      .Required("itemGrid", &LobbyHub::itemGrid)
      .Required("cellPrefab", &LobbyHub::cellPrefab)
      .Required("emptySlotPrefab", &LobbyHub::emptySlotPrefab)
      .Required("previewHolder", &LobbyHub::previewHolder)
      .Required("previewTurner", &LobbyHub::previewTurner)
      .Required("previewDragArea", &LobbyHub::previewDragArea)
      .Required("previewPrefab", &LobbyHub::previewPrefab)
      .Required("purchaseNotice", &LobbyHub::purchaseNotice)
      .Field("categoryTitle", &LobbyHub::categoryTitle)
      .Required("coinsLabel", &LobbyHub::coinsLabel)
      .Required("gemsLabel", &LobbyHub::gemsLabel)
      .Field("emptyLabel", &LobbyHub::emptyLabel)
      .Required("infoView", &LobbyHub::infoView)
      .Field("camerasToKeep", &LobbyHub::camerasToKeep)
      .Field("tutorialMarkers", &LobbyHub::tutorialMarkers)
      .Field("closeButton", &LobbyHub::closeButton)
      .Method("RequestClose", &LobbyHub::RequestClose)
      .Method("OpenShopFromLobby", &LobbyHub::OpenShopFromLobby)
      .Method("OnTabChanged", &LobbyHub::OnTabChanged)
      .Method("OnCategoryChosen", &LobbyHub::OnCategoryChosen)
      .Method("OnBuyButton", &LobbyHub::OnBuyButton)
      .Method("EquipSelection", &LobbyHub::EquipSelection)
      .Method("UnequipSelection", &LobbyHub::UnequipSelection)
      .Method("TryOnRange", &LobbyHub::TryOnRange);
}

void LobbyHub::Awake() {
  tabCategories = {{0, kWeaponsGroup},
                   {1, 0},
                   {2, ItemCategory::kHat},
                   {3, ItemCategory::kItemSkin},
                   {4, ItemCategory::kThrowingGadget},
                   {5, ItemCategory::kPet}};
  for (const int category : {0, 1, 2, 3, 4, 5, 7, 10, 6, 9, 2100, 12})
    categorySelectable[category] = true;
  for (const int category : {8, 1100, 1200, 1400, 1000, 2200, 2000})
    categorySelectable[category] = false;
  for (const int category : {12500, 13000, 13500})
    categorySelectable[category] = true;
  categorySelectable[ItemCategory::kEgg] = false;
  categorySelectable[ItemCategory::kPet] = true;
  categorySelectable[ItemCategory::kTiered] = false;
  for (const int category : {kWeaponsGroup, kWearGroup, kGadgetsGroup})
    categorySelectable[category] = true;

  ItemListCell::Selected.Add(this, &LobbyHub::OnCellSelected);
  CreatePreview();
  Instance = this;
  DontDestroyOnLoad(gameObject());
  lobbyRoot->SetActive(false);
  if (tutorialMarkers) tutorialMarkers->SetActive(false);
}

void LobbyHub::CreatePreview() {
  const Ref<GameObject> figure = Instantiate(previewPrefab, previewHolder);
  figure->transform()->set_localPosition(Vector3::zero);
  figure->transform()->set_localRotation(Quaternion::identity);
  figure->SetLayerRecursively(previewHolder->gameObject()->layer());
  preview = figure->GetComponent<CharacterPreview>();
  if (!preview) throw NullReference("The armoury's figure has no CharacterPreview");
  preview->PlayIdle();
}

void LobbyHub::Start() {
  purchaseNotice->SetActive(false);
}

void LobbyHub::OnDisable() {
  HideTutorialMarkers();
}

void LobbyHub::Update() {
  if (!IsLobbyShown()) return;
  if (closeRequested) {
    closeRequested = false;
    RequestClose();
  }
  if (gridRefreshFrames > 0 && --gridRefreshFrames == 0) listScrollView->ResetPosition();
  const float now = Time::realtimeSinceStartup();
  if (purchaseNotice->activeSelf() && now - purchaseNoticeTime > kPurchaseNoticeSeconds)
    purchaseNotice->SetActive(false);
  if (now - lastBalanceRefresh > kBalanceRefreshSeconds) {
    lastBalanceRefresh = now;
    RefreshBalances();
  }
}

void LobbyHub::RefreshBalances() {
  coinsLabel->set_text(std::to_string(Storage::GetInt(StorageKeys::FirstCurrencyKey)));
  gemsLabel->set_text(std::to_string(Storage::GetInt(StorageKeys::SecondCurrencyKey)));
}

void LobbyHub::RefreshTabBadges() {
  RefreshBalances();
}

}  // namespace quenzo
