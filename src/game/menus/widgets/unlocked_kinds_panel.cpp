/*
 * Shows the unlocked kinds as a selectable list. The panel gathers its entries once, and Rebuild
 * then moves them between the grid and the panel by what UnlockKinds reports. A click on an entry
 * goes up to the panel's Select, which sets the looks of all entries so that they agree with
 * `selectedKind`.
 */
#include "game/menus/widgets/unlocked_kinds_panel.h"

#include "engine/ui/layout/ui_grid.h"
#include "game/core/util/common_utils.h"
#include "game/menus/widgets/unlock_kinds.h"
#include "game/scene/audio/click_sound.h"

namespace quenzo {

QUENZO_REGISTER(UnlockKindEntry);
QUENZO_REGISTER(UnlockedKindsPanel);

void UnlockKindEntry::Describe(Schema<UnlockKindEntry>& schema) {
  schema.Field("kind", &UnlockKindEntry::kind)
      .Field("selectedLook", &UnlockKindEntry::selectedLook)
      .Field("selectedRow", &UnlockKindEntry::selectedRow)
      .Field("unselectedLook", &UnlockKindEntry::unselectedLook);
}

void UnlockKindEntry::Awake() {
  // Found once and kept, so the later moves between grid and panel do not matter to it.
  owner = CommonUtils::GetComponentInSelfOrParents<UnlockedKindsPanel>(gameObject());
}

void UnlockKindEntry::OnClick() {
  if (!owner) return;
  if (ClickSound::instance) ClickSound::instance->PlayClick();
  owner->Select(kind);
}

void UnlockKindEntry::Select() {
  if (selectedLook) selectedLook->SetActive(true);
  if (selectedRow) selectedRow->SetActive(true);
  if (unselectedLook) unselectedLook->SetActive(false);
}

void UnlockKindEntry::Deselect() {
  if (selectedLook) selectedLook->SetActive(false);
  if (selectedRow) selectedRow->SetActive(false);
  if (unselectedLook) unselectedLook->SetActive(true);
}

void UnlockedKindsPanel::Describe(Schema<UnlockedKindsPanel>& schema) {
  schema.Required("gridObject", &UnlockedKindsPanel::gridObject);
}

void UnlockedKindsPanel::Awake() {
  entries = GetComponentsInChildren<UnlockKindEntry>(true);
}

void UnlockedKindsPanel::OnEnable() {
  StartCoroutine(Rebuild());
  // Listens only while enabled; what was unlocked in the meantime is picked up by the Rebuild of
  // the next OnEnable.
  UnlockKinds::Changed.Add(this, &UnlockedKindsPanel::OnUnlocksChanged);
}

void UnlockedKindsPanel::OnDisable() {
  UnlockKinds::Changed.Remove(this, &UnlockedKindsPanel::OnUnlocksChanged);
}

void UnlockedKindsPanel::OnUnlocksChanged() {
  StartCoroutine(Rebuild());
}

void UnlockedKindsPanel::Select(UnlockKind kind) {
  selectedKind = kind;
  // Entries of other kinds are deselected in the same pass, so no earlier choice has to be
  // remembered.
  for (const Ref<UnlockKindEntry>& entry : entries) {
    if (!entry) continue;
    if (entry->get_Kind() == kind) {
      entry->Select();
    } else {
      entry->Deselect();
    }
  }
}

void UnlockedKindsPanel::Reposition() {
  // Switching the object off and on makes the components under it start afresh before the grid is
  // laid out.
  gridObject->SetActive(false);
  gridObject->SetActive(true);
  if (grid) grid->Reposition();
}

// The unlocked entries go into the grid, the others wait under the panel itself, unseen.
Routine UnlockedKindsPanel::Rebuild() {
  if (!grid) grid = gridObject->GetComponent<UIGrid>();
  unlockedSet = UnlockKinds::GetUnlockedSet();
  Ref<UnlockKindEntry> first;
  for (const Ref<UnlockKindEntry>& entry : entries) {
    if (!entry) continue;
    const bool unlocked = unlockedSet.contains(entry->get_Kind());
    entry->transform()->SetParent(unlocked ? gridObject->transform() : transform(), false);
    entry->gameObject()->SetActive(unlocked);
    if (unlocked && !first) first = entry;
  }
  // Each rebuild goes back to the first unlocked entry, also when the player had picked another.
  // With none unlocked, `selectedKind` keeps its former value.
  if (first) Select(first->get_Kind());
  co_await NextFrame();
  Reposition();
}

}  // namespace quenzo
