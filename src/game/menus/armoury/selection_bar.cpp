// The bar under the armoury's list that names the chosen item. It folds away where the player said so: for the
// chosen item's category, for every weapon category or for every gadget category at once.
#include "engine/render/texture_2d.h"
#include "engine/scene/routine.h"
#include "engine/ui/controls/ui_scroll_bar.h"
#include "engine/ui/controls/ui_toggle.h"
#include "engine/ui/layout/ui_scroll_view.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_texture.h"
#include "game/core/flow/coroutine_host.h"
#include "game/core/util/common_utils.h"
#include "game/items/pets/definition_collection.h"
#include "game/items/registry/item_registry.h"
#include "game/items/wear/item_category.h"
#include "game/menus/armoury/armoury_categories.h"
#include "game/menus/armoury/item_list_cell.h"
#include "game/menus/armoury/lobby_hub.h"
#include "game/menus/widgets/sliding_panel.h"

namespace quenzo {
namespace {

// Past the slide, the list keeps being refreshed a little longer, and its bar a little less.
constexpr float kListRefreshShare = 1.2f;
// With a slide of 0.5 seconds the list is refreshed for 0.6 seconds and its scroll bar for 0.55.
constexpr float kBarRefreshShare = 1.1f;
constexpr int kBarRefreshFrames = 3;

// False as well while no pet collection exists yet, so callers need no null check of their own.
bool HasPets() {
  const Ref<DefinitionCollection> pets = DefinitionCollection::get_Instance();
  return pets && !pets->GetDisplayList().empty();
}

}  // namespace

// Returns true only when the bar's collapsed state really changed; without a bar the answer is
// false and the switch is not touched.
bool LobbyHub::UpdateSelectionToggle() {
  bool open = false;
  if (currentCategory == ItemCategory::kPet) {
    // The tab decides whether pets must be on display, but the fold flag is looked up by the
    // chosen item's own category.
    open = HasPets() && !currentSelection.tag.empty() && IsCategorySelectable(currentSelection.category);
  } else if (!currentSelection.tag.empty()) {
    open = IsCategorySelectable(currentSelection.category);
  }
  if (!selectionToggle) return false;
  // Read before SetOpen, because the return value compares the states on both sides of that call.
  const bool wasCollapsed = selectionToggle->get_IsCollapsed();
  selectionToggle->SetOpen(open, true);
  // The switch holds the inverse of open: ticked means folded, which is how OnSelectionToggle
  // reads it back.
  if (selectionToggleSwitch) CommonUtils::SetToggleSilently(selectionToggleSwitch, !open);
  return wasCollapsed != selectionToggle->get_IsCollapsed();
}

void LobbyHub::OnSelectionToggle() {
  OnSelectionToggle(UIToggle::current);
}

void LobbyHub::OnSelectionToggle(const Ref<UIToggle>& toggle) {
  // Nothing is chosen: nothing to fold.
  if (!toggle || currentSelection.tag.empty()) return;
  // Taken from the chosen item, not from the open tab, so under a group tab the item's own
  // category decides what folds.
  const int category = currentSelection.category;
  const bool selectable = !toggle->value();
  if (ArmouryCategories::IsWeaponCategory(category)) {
    // Weapon slots are numbered from 0, so the slot number serves directly as the index of the
    // category's flag.
    for (int weapon = 0; weapon < ItemCategory::kWeaponSlotCount; ++weapon)
      categorySelectable[weapon] = selectable;
  } else if (ArmouryCategories::IsUpgradeChainCategory(category)) {
    for (const int gadget : {ItemCategory::kThrowingGadget, ItemCategory::kToolGadget, ItemCategory::kSupportGadget})
      categorySelectable[gadget] = selectable;
  } else {
    categorySelectable[category] = selectable;
  }
  // The flags have to be written first, so that the bar follows the new choice.
  UpdateSelectionToggle();
  // Without a host the flags and the bar still change; only the refreshing during the slide is
  // left out.
  if (const Ref<CoroutineHost> host = CoroutineHost::get_Instance())
    host->StartCoroutine(ToggleRefreshRoutine(this, toggle));
}

Routine LobbyHub::ToggleRefreshRoutine(Ref<LobbyHub> hub, Ref<UIToggle> toggle) {
  (void)toggle;
  // Without a bar the duration is 0, so the loop below never runs and only the closing refresh is
  // done.
  const float duration = hub && hub->selectionToggle ? hub->selectionToggle->get_SlideTime() : 0;
  const float start = Time::realtimeSinceStartup();
  // While the bar slides, the list under it is kept in its bounds, and its scroll bar follows every third frame.
  for (int frame = 0; hub && Time::realtimeSinceStartup() - start < duration * kListRefreshShare; ++frame) {
    hub->listScrollView->UpdateScrollbars();
    hub->listScrollView->UpdatePosition();
    if (!hub->listScrollView->shouldMoveVertically()) hub->listScrollView->MoveRelative(Vector3::zero);
    hub->RefreshListEntriesIfNeeded();
    // Frames 0, 3, 6 and so on qualify, until the shorter time limit has passed.
    if (frame % kBarRefreshFrames == 0 && Time::realtimeSinceStartup() - start < duration * kBarRefreshShare)
      hub->RefreshListScrollBar();
    // The hub can be gone after this wait, so the loop condition tests it again before the next
    // pass.
    co_await NextFrame();
  }
  if (!hub) co_return;
  if (hub->currentSelection.category == ItemCategory::kSkin || hub->currentSelection.category == ItemCategory::kCape)
    hub->FocusFirstCard();
  // Done once more after the loop, since the last pass in it may have skipped the scroll bar.
  hub->RefreshListScrollBar();
  hub->gridRefreshFrames = 2;
}

void LobbyHub::RefreshListEntriesIfNeeded() {
  // Goes by the open tab, unlike the end of ToggleRefreshRoutine, which goes by the chosen item's
  // category.
  if (currentCategory == ItemCategory::kSkin || currentCategory == ItemCategory::kCape ||
      currentCategory == ItemCategory::kSkinsTabSkin || currentCategory == ArmouryCategories::kWearGroup) {
    UpdateAllListEntries();
  }
}

void LobbyHub::UpdateAllListEntries() {
  for (const Ref<ItemListCell>& cell : GetCurrentListEntries())
    cell->Refresh();
}

void LobbyHub::RefreshListScrollBar() {
  if (listScrollView && listScrollView->verticalScrollBar) {
    listScrollView->verticalScrollBar->ForceUpdate();
    listScrollView->UpdateScrollbars();
  }
}

void LobbyHub::FocusFirstCard() {
  const std::vector<Ref<ItemListCell>> cells = GetCurrentListEntries();
  if (!cells.empty()) cells.front()->Refresh();
}

void LobbyHub::RefreshSelectionBar() {
  // With nothing chosen the labels and the picture are cleared, so the former item does not
  // linger.
  const std::string name = currentSelection.tag.empty() ? "" : DisplayNameOf(currentSelection);
  for (const Ref<UILabel>& label : nameLabelsC)
    label->set_text(name);
  if (!selectionPicture) return;
  const Ref<Texture2D> picture = currentSelection.tag.empty() ? nullptr : PictureOf(currentSelection);
  selectionPicture->set_mainTexture(picture);
}

}  // namespace quenzo
