#include <algorithm>

#include "engine/base/log.h"
#include "engine/scene/game_time.h"
#include "engine/ui/controls/ui_toggle.h"
#include "engine/ui/layout/ui_grid.h"
#include "engine/ui/layout/ui_scroll_view.h"
#include "engine/ui/ui_panel.h"
#include "engine/ui/ui_widget.h"
#include "game/core/util/common_utils.h"
#include "game/items/inventory/item_manager.h"
#include "game/items/inventory/personal_discounts.h"
#include "game/items/wear/item_category.h"
#include "game/menus/armoury/armoury_carousel.h"
#include "game/menus/armoury/armoury_categories.h"
#include "game/menus/armoury/armoury_category_rows.h"
#include "game/menus/armoury/armoury_choice.h"
#include "game/menus/armoury/armoury_figure_turning.h"
#include "game/menus/armoury/armoury_visibility.h"
#include "game/menus/armoury/item_card_grid.h"
#include "game/menus/armoury/item_info.h"
#include "game/menus/armoury/item_info_view.h"
#include "game/menus/armoury/item_list_cell.h"
#include "game/menus/armoury/lobby_hub.h"
#include "game/menus/armoury/new_item_badges.h"
#include "game/menus/shop/currency_shop.h"
#include "game/online/config/remote_config.h"
#include "game/progression/appearance/character_preview.h"
#include "game/progression/levels/player_experience.h"
#include "game/progression/pets/pet_hatch_window.h"
#include "game/progression/skins/editor/skin_editor.h"

namespace quenzo {
namespace {

constexpr float kInfoRefreshSeconds = 1;
constexpr float kBalanceRefreshSeconds = 0.25f;
constexpr float kThrottledCheckSeconds = 0.2f;
}  // namespace

// ---- Each frame.

void LobbyHub::Update() {
  if (!lobbyRoot->activeInHierarchy()) return;
  const float now = Time::realtimeSinceStartup();
  if (const Ref<PlayerExperience> experience = PlayerExperience::Instance) {
    const Ref<CurrencyShop> shop = CurrencyShop::get_Instance();
    const bool shopOpen = shop && shop->IsWindowOpen();
    experience->SetLevelBarVisible((!previewHintHolder || previewHintHolder->childCount() == 0) &&
                                   !SkinEditor::EditorRoot && !shopOpen && !PetHatchWindow::IsOpen());
  }
  // A personal discount's time left counts down on the panel.
  if (now - lastInfoRefreshTime >= kInfoRefreshSeconds && choice->get_Category() != ItemCategory::kPet) {
    lastInfoRefreshTime = now;
    const Ref<PersonalDiscounts> discounts = PersonalDiscounts::Instance;
    if (infoView && !choice->get_Current().tag.empty() && discounts &&
        discounts->HasDiscountStamp(choice->get_Current().tag))
      ItemInfo::RefreshTimerLabel(*infoView, choice->get_Current().tag);
  }
  if (updatedOnce && now - lastThrottledUpdateTime >= kThrottledCheckSeconds) {
    lastThrottledUpdateTime = now;
    CheckNewItemsInList();
  }
  updatedOnce = true;
  // The display switches belong with the gear and the league's looks.
  const bool togglesShown = GetSelectedTab() == HubTab::Wear || choice->get_Category() == ItemCategory::kLeagueHat ||
                            choice->get_Category() == ArmouryCategories::kWearGroup ||
                            choice->get_Category() == ItemCategory::kSkinsTabSkin;
  if (detailedFigureToggle) CommonUtils::SetActiveIfChanged(detailedFigureToggle->gameObject(), togglesShown);
  if (detailedGearToggle) CommonUtils::SetActiveIfChanged(detailedGearToggle->gameObject(), togglesShown);
  if (now - lastBalanceRefresh > kBalanceRefreshSeconds) {
    lastBalanceRefresh = now;
    RefreshBalances();
  }
  figureTurning->FollowDragAndIdle(now);
  carousel->SelectCardAtScrollOffset();
}

void LobbyHub::LateUpdate() {
  // The window was resized with the list open: the cards take the list's new width, and a shape that wants another
  // number of columns lays the list out again, with the empty places of its last row.
  if (gridRefreshFrames == 0 && cardGrid->get_Sized() && ArmouryVisibility::IsLobbyShown() &&
      choice->get_Category() != ItemCategory::kArmour && listScrollView &&
      listScrollView->gameObject()->activeInHierarchy()) {
    if (cardGrid->ColumnsChanged()) {
      BuildItemGrid(choice->get_Current());
    } else if (cardGrid->WidthChanged()) {
      // Sized again below, and scrolled back to the chosen card as after a build.
      gridRefreshFrames = 2;
    }
  }
  if (gridRefreshFrames > 0) {
    if (const Ref<UIPanel> panel = listScrollView->GetComponent<UIPanel>()) panel->SetDirty();
    cardGrid->SizeCards();
    // The panel may not have had its size before the layout of this frame.
    if (--gridRefreshFrames == 0) {
      listScrollView->ResetPosition();
      choice->ScrollToCurrent();
    }
    listScrollView->DisableSpring();
    listScrollView->RestrictWithinBounds(true);
    categoryRows->FitShownRows();
  }
  if (ArmouryVisibility::IsLobbyShown()) {
    carousel->ScaleCards();
    if (refreshScrollNextFrame) {
      refreshScrollNextFrame = false;
      listScrollView->DisableSpring();
      listScrollView->RestrictWithinBounds(true);
    }
    if (!columnsLaidOut) {
      categoryRows->FitShownRows();
      columnsLaidOut = true;
    }
  }
  if (closeRequested) {
    StartCoroutine(&LobbyHub::CloseRoutine);
    closeRequested = false;
  }
  CloseAfterShop();
}

// The new items among the cards light the badges of their tab and category.
void LobbyHub::CheckNewItemsInList() {
  try {
    if (ArmouryCategories::IsGroupedCategory(choice->get_Category()) || !cardGrid->IsShown()) return;
    if (newItemBadges && newItemBadges->ListShowsNewItems()) RefreshBalancesAndBadges();
  } catch (const std::exception& error) {
    Log::Error("The new items in sight could not be checked: {}", error.what());
  }
}

// ---- The figure.

Ref<Transform> LobbyHub::get_PreviewTransform() const {
  return previewHolder->childCount() > 0 ? previewHolder->GetChild(0) : nullptr;
}

}  // namespace quenzo
