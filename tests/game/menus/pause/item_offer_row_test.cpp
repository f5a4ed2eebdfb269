/*
 * Drives one offer row of the killer's window through its display states: priced, locked by tier,
 * owned and hidden. A helper picks a fitting tag from the item catalogue, the fixture spawns the
 * window prefab and keeps one of its rows, and each test calls Set with the tag and reads the
 * row's widgets. Served prices and ownership are shared state, so a test puts them in place before
 * it calls Set.
 */
#include "game/menus/pause/item_offer_row.h"

#include <gtest/gtest.h>

#include <optional>

#include "engine/scene/frame_loop.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_sprite.h"
#include "game/core/definitions/storage_keys.h"
#include "game/items/registry/item_registry.h"
#include "game/items/weapons/item_prefab.h"
#include "game/menus/armoury/lobby_hub.h"
#include "game/online/config/remote_settings.h"
#include "game/progression/levels/experience_controller.h"
#include "game/storage/storage.h"
#include "support/test_world.h"

namespace quenzo {
namespace {

// A weapon of the catalogue for sale in `currency`; with `locked`, one needing a tier above the first or not.
std::string WeaponFor(const std::string& currency, std::optional<bool> locked = {}) {
  // Gives the first match in catalogue order. An item without a price, priced in another currency
  // or without a weapon component is passed over, and with `locked` unset the tier is not looked
  // at. When nothing matches, the result is an empty tag.
  for (const ItemRecord& record : ItemRegistry::get_Records()) {
    const std::string& tag = record.get_Tag();
    const int category = ItemRegistry::GetCategory(tag);
    if (!ItemOfferRow::IsBuyable(tag, category)) continue;
    const auto price = LobbyHub::TryGetItemPrice(tag, category, false, true, false);
    const Ref<ItemPrefab> weapon = ItemRegistry::LoadWeaponComponentOfTag(tag);
    if (!price || price->get_Currency() != currency || !weapon) continue;
    if (!locked || (weapon->requiredTier > 0) == *locked) return tag;
  }
  return {};
}

// One row of the real killer's window, for a player at the first level.
class ItemOfferRowTest : public testing::Test {
 protected:
  ItemOfferRowTest() {
    ExperienceController::Instance = GameObject::Create("Experience")->AddComponent<ExperienceController>();
    const Ref<GameObject> window = SpawnObject("prefab: match/killer_window");
    row = window->transform()->Find("Offers/SuggestionA")->GetComponent<ItemOfferRow>();
  }

  bool Shown(const Ref<GameObject>& object) const { return object->activeSelf(); }

  Ref<ItemOfferRow> row;
};

TEST_F(ItemOfferRowTest, ThePriceShowsInTheColourAndIconOfItsCurrency) {
  const std::string tag = WeaponFor(StorageKeys::FirstCurrencyKey);
  ASSERT_FALSE(tag.empty());
  struct Case {
    std::optional<ItemPrice> served;
    const char* sprite;
    int size;
    Color32 colour;
  };
  // The order matters: the first case needs the price without a served one, and the second writes
  // a served price that stays in the shared table until the erase after the loop. With 12 gems
  // served, the label reads "12" and the icon is "gem", 30 wide.
  const Case cases[] = {{std::nullopt, "coin", 24, ItemOfferRow::kDefaultCurrencyColour},
                        {ItemPrice::Gems(12), "gem", 30, ItemOfferRow::kOtherCurrencyColour}};
  for (const Case& expected : cases) {
    if (expected.served) RemoteSettings::Prices[ItemRegistry::GetAltKeyOfTag(tag)] = *expected.served;
    row->Set(tag);
    ASSERT_TRUE(row->get_Price()) << expected.sprite;
    if (expected.served) EXPECT_EQ(*row->get_Price(), *expected.served);
    EXPECT_EQ(row->priceIcon->spriteName(), expected.sprite);
    EXPECT_EQ(row->priceIcon->width(), expected.size);
    EXPECT_EQ(Color32(row->priceLabel->color()), expected.colour);
    EXPECT_EQ(row->priceLabel->text(), std::to_string(row->get_Price()->get_Amount()));
  }
  RemoteSettings::Prices.erase(ItemRegistry::GetAltKeyOfTag(tag));
}

TEST_F(ItemOfferRowTest, AWeaponOfAHigherTierShowsTheLevelThatOpensItInsteadOfBuy) {
  const std::string tag = WeaponFor(StorageKeys::FirstCurrencyKey, true);
  ASSERT_FALSE(tag.empty());
  row->Set(tag);
  EXPECT_FALSE(Shown(row->buyButton));
  ASSERT_TRUE(Shown(row->lockLabel->gameObject()));
  // The required tier is itself the index into the thresholds, so a weapon of tier 1 names the
  // level in tierThresholds[1].
  const int tier = ItemRegistry::LoadWeaponComponentOfTag(tag)->requiredTier;
  EXPECT_EQ(row->lockLabel->text(), "Opens at level " + std::to_string(ExperienceController::tierThresholds[tier]));
}

TEST_F(ItemOfferRowTest, AnOwnedItemHasNoBuyButtonAndNoItemHidesTheRow) {
  // A weapon of the first tier is chosen so that the missing buy button comes from ownership and
  // not from the lock.
  const std::string tag = WeaponFor(StorageKeys::FirstCurrencyKey, false);
  Storage::SetInt(ItemRegistry::GetStorageKeyOfTag(tag), 1, true);
  row->Set(tag);
  EXPECT_TRUE(Shown(row->gameObject()));
  EXPECT_FALSE(Shown(row->buyButton));
  EXPECT_FALSE(Shown(row->lockLabel->gameObject()));
  // An empty tag switches off the row object itself, whereas an owned item leaves it in view.
  row->Set("");
  EXPECT_FALSE(Shown(row->gameObject()));
}

}  // namespace
}  // namespace quenzo
