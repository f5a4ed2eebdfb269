#include "game/menus/widgets/item_offer_card.h"

#include <gtest/gtest.h>

#include "engine/base/mathf.h"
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
ItemOfferCard: {pricesFirstCurrency: [First0, First1, First2], pricesSecondCurrency: [Second0, Second1, Second2]}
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
  const std::string tag = TimedItemService::timedItems().begin()->first;
  const std::optional<ItemPrice> price = ItemRegistry::GetPrice(tag, -1);
  ASSERT_TRUE(price);
  const std::vector<float>& factors = TimedItemService::timedItems().at(tag);
  Card shown;
  shown.card->SetItem(tag);
  std::vector<std::string> expected;
  for (const float factor : factors)
    expected.push_back(std::to_string(Mathf::RoundToInt(static_cast<float>(price->get_Amount()) * factor)));
  const bool gems = price->get_Currency() == ItemOfferCard::kSecondCurrencyKey;
  EXPECT_EQ(shown.Texts(gems ? shown.second : shown.first), expected);
  EXPECT_EQ(shown.Texts(gems ? shown.first : shown.second), std::vector<std::string>(3, "-"));

  Card unpriced;
  unpriced.card->SetItem("no_such_item");
  EXPECT_EQ(unpriced.Texts(unpriced.first), std::vector<std::string>(3, "10"));
  EXPECT_EQ(unpriced.card->GetOptionPrice(2), 10);
}

}  // namespace
}  // namespace quenzo
