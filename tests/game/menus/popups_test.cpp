#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

#include "engine/base/json.h"
#include "game/menus/news/news_item.h"
#include "game/menus/popups/picture_panel.h"

namespace quenzo {
namespace {

TEST(PicturePanel, APictureFillsTheScreenAsFarAsItsShapeAllows) {
  const struct {
    Vector2 picture, screen, fitted;
  } cases[] = {
      {{1024, 512}, {2048, 1536}, {1024, 512}},  // Wider than the screen: as wide as it.
      {{512, 1024}, {2048, 1536}, {384, 768}},   // Taller: as high.
      {{400, 300}, {1600, 1200}, {1024, 768}},   // The same shape: both.
  };
  for (const auto& [picture, screen, fitted] : cases) {
    EXPECT_EQ(PicturePanel::FittedSize(picture, screen), fitted) << picture.x << "x" << picture.y;
  }
}

// Half-hour time zones keep their half hour.
TEST(NewsItem, DatesAreShownInTheDevicesTimeZoneWithTheWholeOffset) {
  setenv("TZ", "IST-5:30", 1);
  tzset();
  const std::optional<JsonValue> item =
      JsonValue::Parse(R"({"date": 1779962400, "source": {"English": "The team"}, "read": 1})");
  ASSERT_TRUE(item);
  EXPECT_EQ(NewsItem(*item).ListDate(), "28.05.2026 15:30");
  EXPECT_EQ(NewsItem(*item).DetailDate(), "28.05.2026 / The team");
  EXPECT_TRUE(NewsItem(*item).IsRead());
  EXPECT_FALSE(NewsItem(*JsonValue::Parse(R"({"date": 1, "read": null})")).IsRead());
}

}  // namespace
}  // namespace quenzo
