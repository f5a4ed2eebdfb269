/*
 * Checks a panel that gathers the unlocked kinds into a grid and keeps one of them selected, and
 * then the stored flags behind it. An unlock reaches the panel in three steps: Unlock stores it,
 * RaiseChanged announces it, and the next frame shows the result. The entries start beside the
 * grid, so being moved under it is part of what is tested.
 */
#include "game/menus/widgets/unlocked_kinds_panel.h"

#include <gtest/gtest.h>

#include "engine/scene/frame_loop.h"
#include "game/menus/widgets/unlock_kinds.h"
#include "game/storage/storage.h"
#include "support/test_world.h"

namespace quenzo {
namespace {

struct Panel {
  Panel() {
    root = SpawnObject(R"(
name: Panel
UnlockedKindsPanel: {gridObject: Grid}
children:
  - {name: Grid, UIGrid: {cellWidth: 100}}
  - $each: [Smiles, Animals, Heroes]
    name: "$item"
    UnlockKindEntry: {kind: $item, selectedLook: ./On, unselectedLook: ./Off}
    children: [{name: On, active: false}, {name: Off}]
)");
    panel = root->GetComponent<UnlockedKindsPanel>();
  }
  // Searches from the root and includes inactive entries, so an entry is found wherever the panel
  // has put it and even while it is hidden.
  Ref<GameObject> Entry(UnlockKind kind) const {
    for (const Ref<UnlockKindEntry>& entry : root->GetComponentsInChildren<UnlockKindEntry>(true)) {
      if (entry->get_Kind() == kind) return entry->gameObject();
    }
    return nullptr;
  }
  // An entry counts when it is both active and a direct child of the grid; either one alone is not
  // enough.
  bool InGrid(UnlockKind kind) const {
    const Ref<GameObject> entry = Entry(kind);
    return entry->activeSelf() && entry->transform()->parent()->gameObject()->name() == "Grid";
  }
  // The On child starts inactive in the scene text, so its being active shows that the entry was
  // selected.
  bool Selected(UnlockKind kind) const { return Entry(kind)->transform()->Find("On")->gameObject()->activeSelf(); }

  Ref<GameObject> root;
  Ref<UnlockedKindsPanel> panel;
};

TEST(UnlockedKindsPanel, ShowsOnlyTheUnlockedKindsAndSelectsTheFirstAgainWhenOneIsUnlocked) {
  Panel panel;
  FrameLoop::Step();
  FrameLoop::Step();
  for (const UnlockKind kind : UnlockKinds::kAll)
    EXPECT_FALSE(panel.InGrid(kind)) << EnumName(kind);
  // With nothing unlocked there is no first entry to select.
  EXPECT_EQ(panel.panel->get_SelectedKind(), UnlockKind::None);

  UnlockKinds::Unlock(UnlockKind::Heroes);
  UnlockKinds::RaiseChanged();
  FrameLoop::Step();
  EXPECT_TRUE(panel.InGrid(UnlockKind::Heroes));
  EXPECT_TRUE(panel.Selected(UnlockKind::Heroes));

  UnlockKinds::Unlock(UnlockKind::Animals);
  UnlockKinds::RaiseChanged();
  FrameLoop::Step();
  EXPECT_TRUE(panel.InGrid(UnlockKind::Animals));
  EXPECT_FALSE(panel.InGrid(UnlockKind::Smiles));
  // Heroes was selected until now; the unlock moves the selection to Animals, the earlier of the
  // two unlocked kinds.
  EXPECT_EQ(panel.panel->get_SelectedKind(), UnlockKind::Animals);
  EXPECT_TRUE(panel.Selected(UnlockKind::Animals));
  EXPECT_FALSE(panel.Selected(UnlockKind::Heroes));

  // A direct choice takes effect at once, without a frame in between.
  panel.panel->Select(UnlockKind::Heroes);
  EXPECT_TRUE(panel.Selected(UnlockKind::Heroes));
  EXPECT_FALSE(panel.Selected(UnlockKind::Animals));
}

TEST(UnlockKinds, AValueOtherThanOneIsNotUnlocked) {
  // The stored number has to be exactly 1; 2 is not taken as a general yes.
  Storage::SetInt(*UnlockKinds::GetStorageKey(UnlockKind::Animals), 2, true);
  EXPECT_FALSE(UnlockKinds::IsUnlocked(UnlockKind::Animals));
  UnlockKinds::Unlock(UnlockKind::Animals);
  UnlockKinds::Unlock(UnlockKind::Heroes);
  EXPECT_TRUE(UnlockKinds::AnyUnlocked());
  // Smiles is still locked here. Heroes is left out of this question, so its being unlocked
  // neither helps now nor hinders below.
  EXPECT_FALSE(UnlockKinds::AllUnlockedButHeroes());
  UnlockKinds::Unlock(UnlockKind::Smiles);
  EXPECT_TRUE(UnlockKinds::AllUnlockedButHeroes());
}

}  // namespace
}  // namespace quenzo
