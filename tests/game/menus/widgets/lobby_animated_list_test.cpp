/*
 * Taps and refreshes a strip of three tabs and follows the chosen id, the handlers that run and
 * the scale of the tabs. A chosen tab rests at scale 1.1 and the others at 1, and a change between
 * them takes the list's 0.5 s. Taps are sent as OnClick messages, so they pass through the entry
 * to the list as in play.
 */
#include "game/menus/widgets/lists/lobby_animated_list.h"

#include <gtest/gtest.h>

#include "engine/scene/frame_loop.h"
#include "engine/ui/layout/ui_grid.h"
#include "engine/ui/ui_widget.h"
#include "game/menus/widgets/lists/selectable_list_entry.h"
#include "support/test_world.h"

namespace quenzo {
namespace {

// A strip of three tabs, a, b and c, with a chosen at start.
struct Strip {
  Strip() {
    root = SpawnObject(R"(
name: Strip
UIWidget: {size: [300, 60]}
UIGrid: {cellWidth: 100, cellHeight: 60, pivot: Center}
LobbyAnimatedList: {entries: [A, B, C], layout: ., animationDuration: 0.5}
children:
  - {name: A, prefab: ui/theme/list_tab, with: {text: A, key: a, chosen: true, size: [90, 50]}}
  - {name: B, prefab: ui/theme/list_tab, with: {text: B, key: b, size: [90, 50]}}
  - {name: C, prefab: ui/theme/list_tab, with: {text: C, key: c, size: [90, 50]}}
)");
    list = root->GetComponent<LobbyAnimatedList>();
    // The list's own order is kept, so index 0 is a, 1 is b and 2 is c in the tests.
    for (const Ref<SelectableListEntry>& entry : list->get_Entries())
      entries.push_back(entry);
    FrameLoop::Step();
  }
  float ScaleOf(int index) const { return entries[index]->transform()->localScale().x; }

  Ref<GameObject> root;
  Ref<LobbyAnimatedList> list;
  std::vector<Ref<SelectableListEntry>> entries;
};

TEST(LobbyAnimatedList, ATappedEntryGrowsOverItsAnimationAndRunsItsHandler) {
  Strip strip;
  EXPECT_EQ(strip.list->get_SelectedId(), "a");
  // The tab chosen at the start is at full size after a single frame, with no growing first.
  EXPECT_FLOAT_EQ(strip.ScaleOf(0), 1.1f);
  std::vector<std::string> tapped;
  // All three handlers would record the key, yet one "c" is heard below: a tap runs one handler,
  // not the whole list.
  for (int index = 0; index < 3; ++index) {
    strip.list->get_SelectionHandlers().push_back(
        [&tapped](Ref<SelectableListEntry> entry) { tapped.push_back(entry->key); });
  }
  strip.entries[2]->gameObject()->SendMessage("OnClick");
  EXPECT_EQ(tapped, std::vector<std::string>{"c"});
  EXPECT_EQ(strip.list->get_SelectedId(), "c");
  // Half of the 0.5 s animation, so the new tab is between its two sizes and the old one is still
  // shrinking.
  FrameLoop::StepFor(0.25f);
  EXPECT_GT(strip.ScaleOf(2), 1.f);
  EXPECT_LT(strip.ScaleOf(2), 1.1f);
  EXPECT_TRUE(strip.entries[2]->get_IsAnimating());
  // A tap on an entry while it shrinks back, or on the chosen one, changes nothing.
  EXPECT_TRUE(strip.entries[0]->get_IsAnimating());
  strip.entries[0]->gameObject()->SendMessage("OnClick");
  EXPECT_EQ(strip.list->get_SelectedId(), "c");
  // With the 0.25 s before, this passes the end of the animation, so both scales are final.
  FrameLoop::StepFor(0.5f);
  EXPECT_FLOAT_EQ(strip.ScaleOf(2), 1.1f);
  EXPECT_FLOAT_EQ(strip.ScaleOf(0), 1.f);
  strip.entries[2]->gameObject()->SendMessage("OnClick");
  EXPECT_EQ(tapped, std::vector<std::string>{"c"});
}

TEST(LobbyAnimatedList, AnUnknownIdDeselectsAllAndAnInactiveListOnlyMarksTheChoice) {
  Strip strip;
  strip.list->Refresh("z", false);
  FrameLoop::StepFor(1);
  // No tab is marked any more, but the id keeps its last valid value.
  EXPECT_EQ(strip.list->get_SelectedId(), "a");
  for (int index = 0; index < 3; ++index) {
    EXPECT_FALSE(strip.entries[index]->selected);
    EXPECT_FLOAT_EQ(strip.ScaleOf(index), 1.f);
  }
  // On an inactive list the entry is marked while the selected id stays "a".
  strip.root->SetActive(false);
  strip.list->Refresh("b", true);
  EXPECT_TRUE(strip.entries[1]->selected);
  EXPECT_EQ(strip.list->get_SelectedId(), "a");
}

}  // namespace
}  // namespace quenzo
