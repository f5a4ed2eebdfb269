/*
 * Scrolls content with simulated drags and wheel turns and checks where it comes to rest, for
 * plain lists, recycled rows and carousels. The fixture puts the rows under a scroll view, and it
 * is the view's own transform that moves while the window stays. Most tests fill the rows, let
 * them settle, move them and settle again before they measure.
 */
#include "engine/ui/layout/ui_scroll_view.h"

#include "engine/ui/controls/bare_screen.h"
#include "engine/ui/layout/ui_center_on_child.h"
#include "engine/ui/layout/ui_wrap_content.h"

namespace quenzo {
namespace {

// A window of 300 units in the middle of the screen, over rows of 100.
class ScrollViewTest : public BareScreen {
 protected:
  // Box centres lie 100 apart, and the first is at the origin of the rows.
  void Fill(int count, UIScrollMovement movement) {
    view->panel()->set_baseClipRegion({0, 0, 300, 300});
    view->movement = movement;
    for (int i = 0; i < count; ++i) {
      const float along = 100.0f * static_cast<float>(i);
      Box(rows, movement == UIScrollMovement::Vertical ? Vector2(0, -along) : Vector2(along, 0), 100, 100);
    }
  }

  Ref<UICenterOnChild> Carousel(int count) {
    Fill(count, UIScrollMovement::Horizontal);
    // Without this the ends of the content would be held at the window's edges, and the first and
    // last cells could not reach the middle.
    view->restrictWithinPanel = false;
    const Ref<UICenterOnChild> center = rows->AddComponent<UICenterOnChild>();
    Settle();
    return center;
  }

  // Units scrolled from the top.
  float Scrolled() const { return view->transform()->localPosition().y - 100; }
  // Three seconds are taken as enough for gliding, springing back and centring to end.
  static void Settle() { FrameLoop::StepFor(3); }

  Ref<UIScrollView> view = Child(root)->AddComponent<UIScrollView>();
  Ref<GameObject> rows = Child(view->gameObject());
};

TEST_F(ScrollViewTest, FollowsTheFingerGlidesOnAndSpringsBackFromItsEnds) {
  Fill(20, UIScrollMovement::Vertical);
  Settle();
  // The first row's top is 50 above the view's origin and the window's top is at 150, so the view
  // rests at a y of 100, which Scrolled counts as 0.
  EXPECT_NEAR(Scrolled(), 0, 0.1f) << "it starts at the top by itself";
  // A vertical view takes the 120 upward and drops the 40 sideways.
  Hands::Drag(kMiddle, {40, 120}, 10, 30);
  Settle();
  EXPECT_NEAR(Scrolled(), 120, 0.5f);
  EXPECT_EQ(view->transform()->localPosition().x, 0);

  Hands::Drag(kMiddle, {0, 120}, 6);
  Settle();
  // The finger alone would have brought it to 240; the rest is momentum.
  EXPECT_GT(Scrolled(), 350);

  Hands::Drag(kMiddle, {0, 380}, 3);
  FrameLoop::StepFor(0.3f);
  // Twenty rows of 100 less the window's 300 put the end at 1700. The content runs past it first
  // and then springs back.
  EXPECT_GT(Scrolled(), 1700);
  Settle();
  EXPECT_NEAR(Scrolled(), 1700, 0.1f);
  EXPECT_NEAR(Hands::PointOf(view->gameObject()).y, kMiddle.y, 0.1f) << "the window has not moved";

  // The window grows about its centre, so its lower edge drops by 100 and the content has to come
  // down with it.
  view->panel()->set_baseClipRegion({0, 0, 300, 500});
  FrameLoop::Step();
  EXPECT_NEAR(Scrolled(), 1600, 0.1f) << "a larger window leaves no gap after the last row";
}

TEST_F(ScrollViewTest, ContentThatFitsStaysPut) {
  Fill(2, UIScrollMovement::Vertical);
  Settle();
  // Two rows take only 200 of the 300 units, so there is nothing to scroll.
  Hands::Wheel(kMiddle, -3);
  Hands::Drag(kMiddle, {0, 100});
  EXPECT_NEAR(Scrolled(), 0, 0.1f);
}

// Content tied to the window's top, as a list's grid is: put back to its start in the frame in which the window grew,
// the list is measured where the grid's anchor now puts it, so its first row starts at the window's top.
TEST_F(ScrollViewTest, AListPutBackAsItsWindowGrowsStartsAtTheWindowsTop) {
  view->panel()->set_baseClipRegion({0, 0, 300, 300});
  for (int i = 0; i < 2; ++i)
    Box(rows, {0, -50.0f - 100.0f * static_cast<float>(i)}, 100, 100);
  const Ref<UIWidget> grid = rows->AddComponent<UIWidget>();
  grid->anchors.top.Set(1, 0);
  Settle();
  view->panel()->set_baseClipRegion({0, 0, 300, 500});
  view->ResetPosition();
  Settle();
  const float windowTop = view->panel()->localRect().yMax();
  // The first box is 100 high and centred 50 below the origin of the rows, so its top is at that
  // origin.
  const float firstRowTop = rows->transform()->localPosition().y;
  EXPECT_NEAR(firstRowTop, windowTop - view->panel()->clipSoftness().y, 1) << "the first row is cut off";
}

TEST_F(ScrollViewTest, AFewRecycledRowsShowALongList) {
  Fill(5, UIScrollMovement::Vertical);
  const Ref<UIWrapContent> wrap = rows->AddComponent<UIWrapContent>();
  // Indices fall as the list goes down, from 0 to -39, which makes 40 entries. Each row is named
  // by its negated index, and visible reads the names back.
  wrap->minIndex = -39;
  wrap->onInitializeItem = [](Ref<GameObject> row, int, int index) { row->set_name(std::to_string(-index)); };
  const auto visible = [&] {
    std::set<int> entries;
    for (const Ref<UIWidget>& row : rows->GetComponentsInChildren<UIWidget>()) {
      if (view->panel()->IsVisible(row->worldCenter())) entries.insert(std::stoi(row->name()));
    }
    return entries;
  };
  Settle();
  EXPECT_EQ(visible(), (std::set{0, 1, 2}));
  view->MoveRelative({0, 1700, 0});
  // No frame runs after the move, so the five rows must have been recycled within it.
  EXPECT_EQ(visible(), (std::set{17, 18, 19}));
  Hands::Wheel(kMiddle, -100);
  Settle();
  EXPECT_EQ(visible(), (std::set{37, 38, 39}));

  // The list is refilled with fewer entries than there are rows.
  wrap->minIndex = -1;
  // The new limit is set before the rows are sorted and wrapped, and the view is put back last.
  // Three of the five rows then have no entry and must not be seen.
  wrap->SortBasedOnScrollMovement();
  wrap->WrapContent();
  view->ResetPosition();
  EXPECT_EQ(visible(), (std::set{0, 1}));
}

TEST_F(ScrollViewTest, ACarouselCentresWhereItsMomentumWouldHaveEnded) {
  const Ref<UICenterOnChild> center = Carousel(9);
  int arrivals = 0;
  center->onFinished.Add([&] { ++arrivals; });
  Hands::Drag(kMiddle, {-120, 0}, 10, 30);
  Settle();
  EXPECT_EQ(center->centeredObject()->transform()->GetSiblingIndex(), 1);
  Hands::Drag(kMiddle, {-120, 0}, 6);
  Settle();
  // The drag is as long as the one before, but its momentum carries it at least three cells
  // further.
  EXPECT_GE(center->centeredObject()->transform()->GetSiblingIndex(), 4);
  EXPECT_NEAR(Hands::PointOf(center->centeredObject()).x, kMiddle.x, 0.1f);
  // One for each drag; the centring at the start was over before the handler was added.
  EXPECT_EQ(arrivals, 2);
}

TEST_F(ScrollViewTest, AnEndlessCarouselComesRoundAgain) {
  const Ref<UICenterOnChild> center = Carousel(5);
  rows->AddComponent<UIWrapContent>();
  Settle();
  // Each drag goes back by one cell, and before cell 0 comes cell 4 again.
  for (const int expected : {4, 3, 2, 1, 0, 4}) {
    Hands::Drag(kMiddle, {100, 0}, 10, 30);
    Settle();
    EXPECT_EQ(center->centeredObject()->transform()->GetSiblingIndex(), expected);
  }
}

TEST_F(ScrollViewTest, AShortFlickOrTheWheelTurnsOnePage) {
  const Ref<UICenterOnChild> center = Carousel(4);
  center->nextPageThreshold = 30;
  const auto pageAfter = [&](float drag) {
    Hands::Drag(kMiddle, {drag, 0}, 4, 30);
    Settle();
    return center->centeredObject()->transform()->GetSiblingIndex();
  };
  EXPECT_EQ(pageAfter(-20), 0);
  // 40 is less than half a cell, so it is the threshold of 30 that turns the page.
  EXPECT_EQ(pageAfter(-40), 1);
  EXPECT_EQ(pageAfter(40), 0);
  EXPECT_EQ(pageAfter(40), 0);
  center->loopAround = true;
  // The drag that stayed on page 0 now goes round to the last of the four.
  EXPECT_EQ(pageAfter(40), 3);
  Hands::Wheel(kMiddle, 1);
  EXPECT_EQ(center->centeredObject()->transform()->GetSiblingIndex(), 2);
}

}  // namespace
}  // namespace quenzo
