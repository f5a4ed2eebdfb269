/*
 * Fills a grid and a table with children and checks the places they get, measured from their
 * parent with y pointing up.
 */
#include "engine/ui/controls/bare_screen.h"
#include "engine/ui/controls/ui_tools.h"
#include "engine/ui/layout/ui_grid.h"
#include "engine/ui/layout/ui_table.h"

namespace quenzo {
namespace {

using LayoutTest = BareScreen;

Vector2 PlaceOf(Ref<GameObject> object) {
  return object->transform()->localPosition();
}

TEST_F(LayoutTest, AGridSortsWrapsAndLeavesNoGaps) {
  const Ref<UIGrid> grid = Child(root)->AddComponent<UIGrid>();
  grid->sorting = UISorting::Alphabetic;
  grid->maxPerLine = 2;
  grid->cellHeight = 50;
  grid->pivot = UIPivot::Center;
  std::map<std::string, Ref<GameObject>> cells;
  // Made in reverse order, so that only sorting can put them right.
  for (const char* name : {"e", "d", "c", "b", "a"}) {
    cells[name] = Child(grid->gameObject(), name);
  }
  cells["b"]->SetActive(false);
  // With b hidden and c destroyed, a and d fill the first line and e starts the second.
  NGUITools::Destroy(cells["c"]);
  grid->Reposition();
  EXPECT_EQ(PlaceOf(cells["a"]), Vector2(-100, 25));
  EXPECT_EQ(PlaceOf(cells["d"]), Vector2(100, 25));
  EXPECT_EQ(PlaceOf(cells["e"]), Vector2(-100, -25));
}

TEST_F(LayoutTest, ATableSizesItsColumnsAndRowsByTheirLargestCell) {
  const Ref<UITable> table = Child(root)->AddComponent<UITable>();
  table->columns = 2;
  table->padding = {5, 0};
  const Ref<GameObject> small = Box(table->gameObject(), {}, 40, 20);
  const Ref<GameObject> tall = Box(table->gameObject(), {}, 60, 80);
  const Ref<GameObject> wide = Box(table->gameObject(), {}, 100, 10);
  FrameLoop::Step();
  // The first column is as wide as its largest cell, 100, plus 5 on each side, so tall is centred
  // at 110 + 5 + 30 = 145. The first row is 80 high, which puts wide at -80 - 5 = -85.
  EXPECT_EQ(PlaceOf(small), Vector2(25, -10));
  EXPECT_EQ(PlaceOf(tall), Vector2(145, -40));
  EXPECT_EQ(PlaceOf(wide), Vector2(55, -85));
}

}  // namespace
}  // namespace quenzo
