#include "game/menus/popups/notice_placement.h"

#include <gtest/gtest.h>

namespace quenzo {
namespace {

// A 16:9 screen of the interface's units: 1365 across, 768 high, its middle at 0 and its top edge at 384.
constexpr float kWide = 1365;
constexpr float kHigh = 768;

TEST(NoticePlacement, ANoticeKeepsClearOfTheButtonsAtTheTopAndOnlyDropsWhereTheyLeaveItNoRoom) {
  struct Case {
    const char* what;
    std::vector<Rect> controls;
    NoticePlace expected;
  };
  const Case cases[] = {
      {"nothing at the top: in the middle, whole", {}, {0, 0, 620}},
      {"buttons far at the sides leave it whole",
       {Rect::MinMaxRect(-680, 290, -500, 380), Rect::MinMaxRect(500, 290, 680, 380)},
       {0, 0, 620}},
      // A button 250 right of the middle leaves 242 beside it there: the notice narrows to 484 and stays in the middle.
      {"a button near the middle narrows it",
       {Rect::MinMaxRect(250, 300, 400, 380), Rect::MinMaxRect(-400, 300, -250, 380)},
       {0, 0, 484}},
      // Only on one side: it moves away from the button, as wide as it is.
      {"a button on one side moves it aside", {Rect::MinMaxRect(200, 300, 400, 380)}, {-118, 0, 620}},
      // The top row holds a gap of 300 only: it comes down under the buttons, clear of their lower edge.
      {"no room at the top brings it under the buttons",
       {Rect::MinMaxRect(-682, 290, -150, 384), Rect::MinMaxRect(150, 290, 682, 384)},
       {0, 104, 620}},
  };
  for (const Case& test : cases) {
    const NoticePlace place = PlaceNotice(kWide, kHigh, 620, 400, 92, test.controls);
    EXPECT_NEAR(place.x, test.expected.x, 0.5f) << test.what;
    EXPECT_NEAR(place.drop, test.expected.drop, 0.5f) << test.what;
    EXPECT_NEAR(place.width, test.expected.width, 0.5f) << test.what;
  }
}

// A gap between two buttons that is narrower than the notice but wide enough for it: the notice fills it. The gap's
// edges are not whole units, where the middle's bounds, worked out from either edge, can cross by a rounding.
TEST(NoticePlacement, ANoticeNarrowedToAGapFillsItWhateverItsEdges) {
  const struct {
    float left;
    float right;
  } gaps[] = {{-535.2f, 100.7f}, {-534.7f, 100.7f}, {-300.f, 250.f}};
  for (const auto& gap : gaps) {
    const std::vector<Rect> controls = {Rect::MinMaxRect(-682, 290, gap.left, 384),
                                        Rect::MinMaxRect(gap.right, 290, 682, 384)};
    const NoticePlace place = PlaceNotice(kWide, kHigh, 620, 400, 92, controls);
    const float room = (gap.right - 8) - (gap.left + 8);
    EXPECT_NEAR(place.x, (gap.left + gap.right) / 2, 0.01f) << gap.left << " to " << gap.right;
    EXPECT_EQ(place.drop, 0) << gap.left << " to " << gap.right;
    EXPECT_NEAR(place.width, room, 0.01f) << gap.left << " to " << gap.right;
  }
}

TEST(NoticePlacement, WhereTheUpperHalfHasNoRoomItStandsAtTheTopAsBefore) {
  const std::vector<Rect> wall = {Rect::MinMaxRect(-682, 0, 682, 384)};
  const NoticePlace place = PlaceNotice(kWide, kHigh, 620, 400, 92, wall);
  EXPECT_EQ(place.x, 0);
  EXPECT_EQ(place.drop, 0);
  EXPECT_EQ(place.width, 620);
}

}  // namespace
}  // namespace quenzo
