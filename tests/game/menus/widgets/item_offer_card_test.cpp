/*
 * Checks the prices an offer card prints for its three options, and then the behaviour of a
 * component that adds scenery or removes its object depending on the device. The expected prices
 * are worked out from the live item tables, not written down, so the card test follows a change of
 * price or factor. The device test sets a global generation and puts it back to 0 in every round.
 */
#include "game/menus/widgets/item_offer_card.h"

#include <gtest/gtest.h>

#include "engine/base/mathf.h"
#include "engine/device/system_info.h"
#include "engine/scene/frame_loop.h"
#include "engine/scene/resources.h"
#include "engine/ui/ui_label.h"
#include "game/items/registry/item_price.h"
#include "game/items/registry/item_registry.h"
#include "game/storage/timed_item_service.h"
#include "support/test_world.h"

namespace quenzo {
namespace {

// A card with three options in each currency, as its prefab would have them.
struct Card {
  Card() {
    const Ref<GameObject> root = SpawnObject(R"(
name: Card
ItemOfferCard: {coinPrices: [First0, First1, First2], gemPrices: [Second0, Second1, Second2]}
children:
  - {$repeat: 3, name: "First$i", UILabel: {text: ""}}
  - {$repeat: 3, name: "Second$i", UILabel: {text: ""}}
)");
    card = root->GetComponent<ItemOfferCard>();
    for (int i = 0; i < 3; ++i) {
      first.push_back(root->transform()->Find("First" + std::to_string(i))->GetComponent<UILabel>());
      second.push_back(root->transform()->Find("Second" + std::to_string(i))->GetComponent<UILabel>());
    }
  }
  // A hidden label reads as "-", so one comparison covers both the texts and which currency's
  // column is visible.
  std::vector<std::string> Texts(const std::vector<Ref<UILabel>>& labels) const {
    std::vector<std::string> texts;
    for (const Ref<UILabel>& label : labels)
      texts.push_back(label->gameObject()->activeSelf() ? label->text() : "-");
    return texts;
  }
  Ref<ItemOfferCard> card;
  std::vector<Ref<UILabel>> first;
  std::vector<Ref<UILabel>> second;
};

// Each option costs the item's price times its factor, in the item's currency; an item without a price costs 10.
TEST(ItemOfferCard, EachOptionIsPricedByItsFactorInTheItemsCurrency) {
  // Whichever timed item comes first will do. The card has three labels to a currency, so the item
  // needs three factors for the lists to match.
  const std::string tag = TimedItemService::timedItems().begin()->first;
  const std::optional<ItemPrice> price = ItemRegistry::GetPrice(tag, -1);
  ASSERT_TRUE(price);
  const std::vector<float>& factors = TimedItemService::timedItems().at(tag);
  Card shown;
  shown.card->SetItem(tag);
  std::vector<std::string> expected;
  for (const float factor : factors)
    expected.push_back(std::to_string(Mathf::RoundToInt(static_cast<float>(price->get_Amount()) * factor)));
  // The item's currency picks the column that is filled; the labels of the other column must be
  // hidden.
  const bool gems = price->get_Currency() == ItemOfferCard::kGemsKey;
  EXPECT_EQ(shown.Texts(gems ? shown.second : shown.first), expected);
  EXPECT_EQ(shown.Texts(gems ? shown.first : shown.second), std::vector<std::string>(3, "-"));

  Card unpriced;
  unpriced.card->SetItem("no_such_item");
  EXPECT_EQ(unpriced.Texts(unpriced.first), std::vector<std::string>(3, "10"));
  // The option index starts at 0, so 2 is the last option, and its factor does not change the
  // fallback price of 10.
  EXPECT_EQ(unpriced.card->GetOptionPrice(2), 10);
}

// The scenery is added under the object on a capable device; a weak one loses the object instead.
TEST(SpawnPrefabUnlessWeak, AddsTheSceneryOnlyWhereTheDeviceCanCarryIt) {
  if (!Resources::Exists(SpawnPrefabUnlessWeak::kPrefab, "prefab")) {
    Resources::Define(SpawnPrefabUnlessWeak::kPrefab, "prefab",
                      [] { return ContentNode::Parse("name: Scenery\nchildren: [{name: Rocks}]"); });
  }
  const struct {
    int generation;  // 7 is a weak phone, 0 an unknown (capable) one.
    bool kept;
  } cases[] = {{0, true}, {7, false}};
  for (const auto& test : cases) {
    SCOPED_TRACE(test.generation);
    Device::set_generation(test.generation);
    const Ref<GameObject> holder = SpawnObject("{name: Holder, position: [3, 0, 1], SpawnPrefabUnlessWeak: {}}");
    FrameLoop::Step();
    // Reset before the assertion below, because a failing ASSERT leaves the test at once and would
    // leave the weak device set for later tests.
    Device::set_generation(0);
    // A Ref to a destroyed object converts to false, which is how the loss of the holder shows.
    ASSERT_EQ(static_cast<bool>(holder), test.kept);
    if (!test.kept) continue;
    ASSERT_EQ(holder->transform()->childCount(), 1);
    const Ref<Transform> scenery = holder->transform()->GetChild(0);
    EXPECT_TRUE(scenery->Find("Rocks"));
    // The scenery has no offset of its own, so it stands where the holder does, at (3, 0, 1).
    EXPECT_EQ(scenery->localPosition(), Vector3::zero);
    Destroy(holder);
  }
}

}  // namespace
}  // namespace quenzo
