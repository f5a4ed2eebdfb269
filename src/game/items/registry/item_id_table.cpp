/*
 * Works out what a tag costs and what the currency packs hold. Prices are gathered on first use
 * from the price table, the rules of play and the wardrobe into two maps, one of bare amounts and
 * one of complete prices, which AddAmount and AddFixedPrice can extend. GetPriceOfTag tries the
 * kinds of item in a fixed order and, for a bare amount, picks the currency by the kind of tag.
 * The pack amounts are separate shared state that the server's overrides replace.
 */
#include "game/items/registry/item_id_table.h"

#include <algorithm>

#include "engine/base/log.h"
#include "engine/base/text.h"
#include "game/core/definitions/item_links.h"
#include "game/core/definitions/progress_keys.h"
#include "game/core/definitions/rules/price_rules.h"
#include "game/items/gadgets/upgrade_catalogue.h"
#include "game/items/pets/definition_table.h"
#include "game/items/registry/item_registry.h"
#include "game/items/registry/listed_price.h"
#include "game/items/wear/item_category_table.h"
#include "game/items/wear/tiered_item_tags.h"
#include "game/items/wear/wardrobe.h"
#include "game/items/wear/wear_tags.h"
#include "game/match/weapons/item_effect_timers.h"
#include "game/menus/shop/currency_shop_view.h"
#include "game/online/config/remote_config.h"
#include "game/online/config/remote_settings.h"
#include "game/storage/timed_item_service.h"

namespace quenzo {
namespace {

constexpr int kHighestTier = 5;

struct PriceTables {
  OrderedMap<std::string, int> amounts;
  OrderedMap<std::string, ItemPrice> fixed;
};

// The purchases that are always paid in gems, other than worn items and consumables.
OrderedMap<std::string, int> GemPurchases() {
  // The chat's three sticker packs, and the special item.
  OrderedMap<std::string, int> gems = {{ProgressKeys::StickerPackKey(1), 20},
                                       {ProgressKeys::StickerPackKey(2), 30},
                                       {ProgressKeys::StickerPackKey(3), 40},
                                       {ItemLinks::NameChangeItemTag(), 5}};
  // The premium periods are themselves the tags they are bought by. Being in this map is also what
  // makes CostsGems choose gems for them.
  const ContentNode table = ContentFiles::Load(ItemIdTable::kPriceTable);
  for (const auto& [period, amount] : table["premium"].Entries()) {
    gems[period] = amount.As<int>();
  }
  return gems;
}

// The loaner armour is the one armour priced in gems.
ItemPrice ArmourPrice(const std::string& tag, int amount) {
  return tag == WearTags::kLoanerArmour ? ItemPrice::Gems(amount) : ItemPrice::Coins(amount);
}

void AddWear(const std::vector<WearDesign>& items, PriceTables& tables) {
  for (const WearDesign& item : items) {
    // Armour is stored with its currency because CostsGems has no rule for it. Other wear keeps a
    // bare amount.
    if (item.category == ItemCategory::kArmour) {
      tables.fixed[item.tag] = ArmourPrice(item.tag, item.price);
    } else {
      tables.amounts[item.tag] = item.price;
    }
  }
}

void AddConsumables(const ContentNode& unitPrices, OrderedMap<std::string, int>& amounts) {
  // Require makes a missing price an error at tier 0, for each tag in kAll.
  for (const char* tag : TieredItemTags::kAll) {
    amounts[TieredItemTags::UnitTagAtTier(tag, 0)] = unitPrices.Require(tag).As<int>();
  }
  for (const char* tag : TieredItemTags::kFightingGear) {
    // A unit costs the same at tiers 1 to 5 as at tier 0, and an upgrade costs the same whichever
    // of those tiers it leads to.
    for (int tier = 1; tier <= kHighestTier; ++tier) {
      amounts[TieredItemTags::UnitTagAtTier(tag, tier)] = unitPrices[tag].As<int>();
      amounts[TieredItemTags::UpgradeTagToTier(tag, tier)] = PriceRules::Get().consumableUpgradePrice;
    }
  }
}

PriceTables BuildTables() {
  const ContentNode table = ContentFiles::Load(ItemIdTable::kPriceTable);
  // Starts from the gem purchases. The steps below assign by tag, so a later one replaces the
  // amount of an earlier one.
  PriceTables tables{.amounts = GemPurchases()};
  tables.amounts[ItemRegistry::kDefaultSkinTag] = PriceRules::Get().skinPainterPrice;
  tables.amounts[ItemEffectTimers::speedBoostTag] = PriceRules::Get().speedBoostPrice;
  tables.amounts[ItemEffectTimers::mightTag] = PriceRules::Get().mightPrice;
  tables.amounts[ItemEffectTimers::regenerationTag] = PriceRules::Get().regenerationPrice;
  for (const auto& [tag, pack] : table["packs"].Entries()) {
    tables.amounts[tag] = pack.Require("coins").As<int>();
  }
  for (const auto& [id, coins] : table["weapons"].Entries()) {
    // The table lists weapons by number, but the amount is filed under AltKey, the name that the
    // shop sells by.
    const ItemRecord* weapon = ItemRegistry::GetById(Parse<int>(id));
    // Fail must not return, since the next line reads through the pointer.
    if (!weapon) coins.Fail("there is no such weapon");
    tables.amounts[weapon->AltKey] = coins.As<int>();
  }
  AddWear(Wardrobe::Items(), tables);
  AddWear(Wardrobe::RetiredItems(), tables);
  AddConsumables(table["consumables"], tables.amounts);
  return tables;
}

PriceTables& Tables() {
  // Built once and then kept, so amounts added later last as long as the program runs and are not
  // rebuilt from the files.
  static PriceTables tables = BuildTables();
  return tables;
}

// Capes, boots and masks with a bonus, which are the ones that can be upgraded.
bool IsBonusWear(const std::string& tag) {
  for (const int category : {ItemCategory::kCape, ItemCategory::kBoots, ItemCategory::kMask}) {
    for (const ItemCategoryTable::Tags& chain : ItemCategoryTable::chainsByCategory().at(category)) {
      // A chain of one has no levels to upgrade to, so its item does not count and is priced in
      // coins unless another rule applies.
      if (chain.size() > 1 && std::ranges::count(chain, tag) > 0) return true;
    }
  }
  return false;
}

// Single units of tiered consumables cost gems, except grenades. Upgrades, known by the separator
// in their tag, cost coins.
bool IsGemConsumable(const std::string& tag) {
  const bool isUpgrade = Text::Contains(tag, TieredItemTags::kUpgradeSeparator);
  return TieredItemTags::IsTiered(tag) && !isUpgrade && TieredItemTags::BaseTagOf(tag) != TieredItemTags::kGrenade;
}

bool CostsGems(const std::string& tag) {
  static const OrderedMap<std::string, int> gemPurchases = GemPurchases();
  return IsBonusWear(tag) || IsGemConsumable(tag) || gemPurchases.contains(tag) ||
         TimedItemService::timedItems().contains(tag);
}

int ScaledAmount(const ItemIdTable::PackValues& amounts, int index) {
  // Only logs: GetPackMultiplier gives 1 without the configuration, so the plain amount is still
  // returned.
  if (!RemoteConfig::Instance) Log::Error("A currency pack was sized without the remote configuration");
  // Index 2 of the default coin packs holds 80, which a promotion factor of 2 makes 160.
  return At(amounts, index) * ItemIdTable::GetPackMultiplier();
}

}  // namespace

int ItemIdTable::GetCoinPackAmount(int index) {
  return ScaledAmount(coinPackAmounts, index);
}

int ItemIdTable::GetGemPackAmount(int index) {
  return ScaledAmount(gemPackAmounts, index);
}

// The factor applies only while the remote configuration exists and its feature is enabled.
int ItemIdTable::GetPackMultiplier() {
  return RemoteConfig::Instance && RemoteConfig::Instance->get_IsFeatureEnabled()
             ? PriceRules::Get().promotionPackFactor
             : 1;
}

void ItemIdTable::ApplyPackOverride(int priceCents, int coinAmount, int gemAmount, int coinBonus, int gemBonus) {
  // The coin and gem packs share one list of prices, so one row serves both. A price of 999 is row
  // 3; an unlisted price gives row 7, which equals kPackCount and is ignored.
  const auto row = std::ranges::find(coinPackCents, priceCents) - coinPackCents.begin();
  if (row == kPackCount) return;
  coinPackAmounts[row] = coinAmount;
  gemPackAmounts[row] = gemAmount;
  CurrencyShopView::coinPackBonuses[row] = coinBonus;
  CurrencyShopView::gemPackBonuses[row] = gemBonus;
}

void ItemIdTable::ResetPackAmounts() {
  coinPackAmounts = coinPackDefaults;
  gemPackAmounts = gemPackDefaults;
}

std::optional<ItemPrice> ItemIdTable::GetPriceOfTag(const std::string& tag) {
  // Pets and the shop egg have no amount of their own here. ItemRegistry::GetPrice looks for a
  // server price before it calls this.
  if (tag == kShopEggId || DefinitionTable::get_Records().contains(tag)) return ItemPrice::Default();
  // A fixed price counts only if the tag is in a chain of worn items. Otherwise the search goes on
  // to the bare amounts.
  if (fixedPrices().contains(tag) && ItemCategoryTable::FindChain(tag)) return fixedPrices().at(tag);

  if (UpgradeCatalogue::get_RecordByTag().contains(tag)) {
    const auto list = RemoteSettings::CatalogPriceLists.find(tag);
    if (list == RemoteSettings::CatalogPriceLists.end()) return ItemPrice::Default();
    // The price depends on the level that the player has now, not on the tag alone.
    return ListedPrice(list->second, tag, UpgradeCatalogue::CurrentLevelTag(tag));
  }

  const auto amount = amountTable().find(tag);
  if (amount == amountTable().end()) return {};
  return CostsGems(tag) ? ItemPrice::Gems(amount->second) : ItemPrice::Coins(amount->second);
}

const OrderedMap<std::string, int>& ItemIdTable::amountTable() {
  return Tables().amounts;
}

const OrderedMap<std::string, ItemPrice>& ItemIdTable::fixedPrices() {
  return Tables().fixed;
}

void ItemIdTable::AddAmount(const std::string& tag, int amount) {
  if (tag.empty()) throw ArgumentError("an amount needs a tag");
  Tables().amounts[tag] = amount;
}

// Unlike AddAmount, this logs an empty tag instead of throwing. emplace does not overwrite, so
// when it throws for a duplicate the earlier price still stands, including one that came from the
// wardrobe.
void ItemIdTable::AddFixedPrice(const std::string& tag, int amount) {
  if (tag.empty()) {
    Log::Error("A fixed price needs a tag");
  } else if (!Tables().fixed.emplace(tag, ArmourPrice(tag, amount)).second) {
    throw ArgumentError(tag + " has a fixed price already");
  }
}

}  // namespace quenzo
