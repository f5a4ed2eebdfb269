// The armoury's list kept in step with the bar of the chosen item: folding the bar makes categories choosable or not,
// and the list under it follows the bar's slide.
#include "engine/scene/routine.h"
#include "engine/ui/controls/ui_scroll_bar.h"
#include "engine/ui/layout/ui_scroll_view.h"
#include "game/core/flow/coroutine_host.h"
#include "game/items/wear/item_category.h"
#include "game/menus/armoury/armoury_categories.h"
#include "game/menus/armoury/armoury_choice.h"
#include "game/menus/armoury/chosen_item_bar.h"
#include "game/menus/armoury/item_card_grid.h"
#include "game/menus/armoury/item_list_cell.h"
#include "game/menus/armoury/lobby_hub.h"

namespace quenzo {
namespace {

// Past the slide, the list keeps being refreshed a little longer, and its bar a little less.
constexpr float kListRefreshShare = 1.2f;
constexpr float kBarRefreshShare = 1.1f;
constexpr int kBarRefreshFrames = 3;

}  // namespace

bool LobbyHub::UpdateChosenItemBar() {
  return chosenItemBar && chosenItemBar->UpdateFold();
}

void LobbyHub::FoldChosenCategories(bool folded) {
  // Nothing is chosen: nothing to fold.
  if (choice->get_Current().tag.empty()) return;
  const int category = choice->get_Current().category;
  const bool selectable = !folded;
  if (ArmouryCategories::IsWeaponCategory(category)) {
    for (int weapon = 0; weapon < ItemCategory::kWeaponSlotCount; ++weapon)
      categorySelectable[weapon] = selectable;
  } else if (ArmouryCategories::IsUpgradeChainCategory(category)) {
    for (const int gadget : {ItemCategory::kThrowingGadget, ItemCategory::kToolGadget, ItemCategory::kSupportGadget})
      categorySelectable[gadget] = selectable;
  } else {
    categorySelectable[category] = selectable;
  }
  UpdateChosenItemBar();
  if (const Ref<CoroutineHost> host = CoroutineHost::get_Instance())
    host->StartCoroutine(RefreshListWhileBarSlides(this));
}

Routine LobbyHub::RefreshListWhileBarSlides(Ref<LobbyHub> hub) {
  const float duration = hub && hub->chosenItemBar ? hub->chosenItemBar->get_SlideTime() : 0;
  const float start = Time::realtimeSinceStartup();
  // While the bar slides, the list under it is kept in its bounds, and its scroll bar follows every third frame.
  for (int frame = 0; hub && Time::realtimeSinceStartup() - start < duration * kListRefreshShare; ++frame) {
    hub->listScrollView->UpdateScrollbars();
    hub->listScrollView->UpdatePosition();
    if (!hub->listScrollView->shouldMoveVertically()) hub->listScrollView->MoveRelative(Vector3::zero);
    hub->RefreshListEntriesIfNeeded();
    if (frame % kBarRefreshFrames == 0 && Time::realtimeSinceStartup() - start < duration * kBarRefreshShare)
      hub->RefreshListScrollBar();
    co_await NextFrame();
  }
  if (!hub) co_return;
  if (hub->choice->get_Current().category == ItemCategory::kSkin ||
      hub->choice->get_Current().category == ItemCategory::kCape)
    hub->FocusFirstCard();
  hub->RefreshListScrollBar();
  hub->gridRefreshFrames = 2;
}

void LobbyHub::HoldListStill(bool held) {
  if (held) listScrollView->ResetPosition();
  listScrollView->set_enabled(!held);
}

void LobbyHub::RefreshListEntriesIfNeeded() {
  if (choice->get_Category() == ItemCategory::kSkin || choice->get_Category() == ItemCategory::kCape ||
      choice->get_Category() == ItemCategory::kSkinsTabSkin ||
      choice->get_Category() == ArmouryCategories::kWearGroup) {
    UpdateAllListEntries();
  }
}

void LobbyHub::UpdateAllListEntries() {
  for (const Ref<ItemListCell>& cell : cardGrid->FilledCards())
    cell->Refresh();
}

void LobbyHub::RefreshListScrollBar() {
  if (listScrollView && listScrollView->verticalScrollBar) {
    listScrollView->verticalScrollBar->ForceUpdate();
    listScrollView->UpdateScrollbars();
  }
}

void LobbyHub::FocusFirstCard() {
  const std::vector<Ref<ItemListCell>> cells = cardGrid->FilledCards();
  if (!cells.empty()) cells.front()->Refresh();
}

}  // namespace quenzo
