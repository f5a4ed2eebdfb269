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
  - $each: [1, 2, 3]
    name: "Kind$item"
    UnlockKindEntry: {kind: $item, selectedLook: ./On, unselectedLook: ./Off}
    children: [{name: On, active: false}, {name: Off}]
)");
    panel = root->GetComponent<UnlockedKindsPanel>();
  }
  Ref<GameObject> Entry(int kind) const {
    for (const Ref<UnlockKindEntry>& entry : root->GetComponentsInChildren<UnlockKindEntry>(true)) {
      if (entry->get_Kind() == kind) return entry->gameObject();
    }
    return nullptr;
  }
  bool InGrid(int kind) const {
    const Ref<GameObject> entry = Entry(kind);
    return entry->activeSelf() && entry->transform()->parent()->gameObject()->name() == "Grid";
  }
  bool Selected(int kind) const { return Entry(kind)->transform()->Find("On")->gameObject()->activeSelf(); }

  Ref<GameObject> root;
  Ref<UnlockedKindsPanel> panel;
};

TEST(UnlockedKindsPanel, ShowsOnlyTheUnlockedKindsAndSelectsTheFirstAgainWhenOneIsUnlocked) {
  Panel panel;
  FrameLoop::Step();
  FrameLoop::Step();
  for (const int kind : {1, 2, 3})
    EXPECT_FALSE(panel.InGrid(kind)) << kind;
  EXPECT_EQ(panel.panel->get_SelectedKind(), 0);

  UnlockKinds::Unlock(3);
  UnlockKinds::RaiseChanged();
  FrameLoop::Step();
  EXPECT_TRUE(panel.InGrid(3));
  EXPECT_TRUE(panel.Selected(3));

  UnlockKinds::Unlock(2);
  UnlockKinds::RaiseChanged();
  FrameLoop::Step();
  EXPECT_TRUE(panel.InGrid(2));
  EXPECT_FALSE(panel.InGrid(1));
  EXPECT_EQ(panel.panel->get_SelectedKind(), 2);
  EXPECT_TRUE(panel.Selected(2));
  EXPECT_FALSE(panel.Selected(3));

  panel.panel->Select(3);
  EXPECT_TRUE(panel.Selected(3));
  EXPECT_FALSE(panel.Selected(2));
}

TEST(UnlockKinds, AValueOtherThanOneIsNotUnlocked) {
  Storage::SetInt(*UnlockKinds::GetStorageKey(2), 2, true);
  EXPECT_FALSE(UnlockKinds::IsUnlocked(2));
  UnlockKinds::Unlock(2);
  UnlockKinds::Unlock(3);
  EXPECT_TRUE(UnlockKinds::AnyUnlocked());
  EXPECT_FALSE(UnlockKinds::AllUnlockedButHeroes());
  UnlockKinds::Unlock(1);
  EXPECT_TRUE(UnlockKinds::AllUnlockedButHeroes());
}

}  // namespace
}  // namespace quenzo
