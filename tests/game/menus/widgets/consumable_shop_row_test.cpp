/*
 * Builds a shop row for one consumable from inline scene text and checks which of its children are
 * visible as the stored amount changes. The row's item is potion_haste, and the amount held is
 * read from Storage under that same key. Writing the amount is not enough to change the look: the
 * row is redrawn by the timerStarted event for its own item, or by a direct Refresh.
 */
#include "game/menus/widgets/consumable_shop_row.h"

#include <gtest/gtest.h>

#include "engine/scene/frame_loop.h"
#include "engine/ui/controls/ui_button.h"
#include "engine/ui/ui_label.h"
#include "game/match/weapons/item_effect_timers.h"
#include "game/storage/storage.h"
#include "support/test_world.h"

namespace quenzo {
namespace {

struct Row {
  Row() {
    root = SpawnObject(R"(
name: Row
ConsumableShopRow: {button: Button, statusLabel: Status, countLabel: Count, buyPromptObject: Prompt,
                    itemObject: potion_haste, priceObject: Price}
children:
  - {name: Button, UISprite: {sprite: button_green, size: [200, 60]}, UIButton: {}}
  - {name: Status, UILabel: {text: "Using..."}}
  - {name: Count, UILabel: {text: ""}}
  - {name: Prompt}
  - {name: potion_haste}
  - {name: Price, children: [{name: PriceText, UILabel: {text: ""}}]}
)");
    row = root->GetComponent<ConsumableShopRow>();
    FrameLoop::Step();
  }
  // Reads the object's own active flag, so a hidden parent would not be noticed; here the children
  // hang straight off the row.
  bool Shown(const char* name) const { return root->transform()->Find(name)->gameObject()->activeSelf(); }
  std::string Sprite() const { return root->transform()->Find("Button")->GetComponent<UIButton>()->normalSprite(); }
  std::string Count() const { return root->transform()->Find("Count")->GetComponent<UILabel>()->text(); }

  Ref<GameObject> root;
  Ref<ConsumableShopRow> row;
};

TEST(ConsumableShopRow, ShowsThePriceUntilSomeAreHeldAndRefreshesWhenItsEffectStarts) {
  Row row;
  EXPECT_TRUE(row.Shown("Price"));
  EXPECT_TRUE(row.Shown("Prompt"));
  EXPECT_FALSE(row.Shown("Count"));
  EXPECT_EQ(row.Sprite(), ConsumableShopRow::kBuySprite);

  Storage::SetInt("potion_haste", 2, false);
  // An effect of another item must not redraw the row: 2 are already stored, yet the price still
  // shows.
  ItemEffectTimers::timerStarted.Raise("potion_might");
  EXPECT_TRUE(row.Shown("Price"));

  ItemEffectTimers::timerStarted.Raise("potion_haste");
  EXPECT_EQ(row.Count(), "2");
  EXPECT_TRUE(row.Shown("Count"));
  EXPECT_FALSE(row.Shown("Price"));
  EXPECT_EQ(row.Sprite(), ConsumableShopRow::kOwnedSprite);

  // While a purchase runs, a count of 0 leaves the look as it is.
  Storage::SetInt("potion_haste", 0, false);
  // Without this flag a count of 0 would be free to bring the buy look back on Refresh.
  row.row->purchasing = true;
  row.row->Refresh();
  EXPECT_EQ(row.Sprite(), ConsumableShopRow::kOwnedSprite);
}

}  // namespace
}  // namespace quenzo
