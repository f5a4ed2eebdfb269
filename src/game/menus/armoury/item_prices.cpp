/*
 * Works out what an item costs: it picks the chain member on sale, finds its recorded price, takes
 * off a discount and multiplies by the pack size where one applies. The tag that is priced and the
 * tag whose discount counts are tracked apart, because they can differ. TryGetItemPrice does this
 * work and turns an exception into an empty result, which GetItemPrice replaces with a price of
 * zero coins.
 */
#include "game/menus/armoury/item_prices.h"

#include <fmt/format.h>

#include "engine/base/errors.h"
#include "engine/base/log.h"
#include "engine/base/mathf.h"
#include "game/core/definitions/coins_key.h"
#include "game/core/definitions/rules/price_rules.h"
#include "game/items/gadgets/upgrade_catalogue.h"
#include "game/items/inventory/chain_ownership.h"
#include "game/items/inventory/fixed_weapons.h"
#include "game/items/inventory/item_manager.h"
#include "game/items/inventory/personal_discounts.h"
#include "game/items/pets/definition_collection.h"
#include "game/items/registry/item_registry.h"
#include "game/items/wear/item_category.h"
#include "game/items/wear/tiered_item_tags.h"
#include "game/menus/armoury/armoury_categories.h"
#include "game/online/config/remote_config.h"

namespace quenzo {
namespace {

ItemPrice FreePrice() {
  return {0, CoinsCurrency::CoinsKey};
}

bool IsSoldByStep(int category) {
  return ArmouryCategories::IsWeaponCategory(category) || ArmouryCategories::IsChainCategory(category) ||
         ArmouryCategories::IsUpgradeChainCategory(category) || category == ItemCategory::kPet;
}

// The member of a chain that is on sale when `tag` is shown.
std::string StepOnSale(const std::string& tag, int category) {
  if (ArmouryCategories::IsWeaponCategory(category) || ArmouryCategories::IsChainCategory(category))
    return ChainOwnership::NextInChainOrGranted(tag);
  if (ArmouryCategories::IsUpgradeChainCategory(category)) return UpgradeCatalogue::NextLevelTag(tag);
  if (category == ItemCategory::kPet) {
    // Without a collection or a further stage, the pet's own tag stands.
    const DefinitionRecord* next =
        DefinitionCollection::get_Instance() ? DefinitionCollection::get_Instance()->GetNextStagePreview(tag) : nullptr;
    return next ? next->Id : tag;
  }
  return "";
}

// Multiples of five, the nearer one: 61 goes down to 60, 63 up to 65.
int RoundToFive(int amount) {
  const int remainder = amount % 5;
  return remainder <= 2 ? amount - remainder : amount + 5 - remainder;
}

}  // namespace

std::optional<ItemPrice> ItemPrices::TryGetItemPrice(const std::string& tag, int category, bool nextTier,
                                                     bool applyDiscount, bool keepTag) {
  try {
    // With keepTag the given member itself is priced, not the one that follows it.
    const std::string stepTag = keepTag ? tag : StepOnSale(tag, category);
    std::string priceTag = tag;
    const auto& altKeys = FixedWeapons::altKeyByTag();
    if (altKeys.contains(tag)) {
      const auto alias = altKeys.find(stepTag);
      // Once the shown tag has a sale key, its step needs one too; a missing key ends in the catch
      // below as no price.
      if (alias == altKeys.end()) throw KeyNotFound("No sale key for \"" + stepTag + "\"");
      priceTag = alias->second;
    }
    if (category == ItemCategory::kTiered) {
      const std::string base = TieredItemTags::BaseTagOf(priceTag);
      priceTag = nextTier ? TieredItemTags::UpgradeTagToTier(base, TieredItemTags::CurrentTier() + 1)
                          : TieredItemTags::UnitTagAtTier(base, TieredItemTags::CurrentTier());
    }
    // These categories are priced by the step itself, which overrides a sale key found above.
    if (ArmouryCategories::IsChainCategory(category) || ArmouryCategories::IsUpgradeChainCategory(category) ||
        category == ItemCategory::kPet) {
      priceTag = stepTag;
    }
    const std::string saleTag = IsSoldByStep(category) ? stepTag : tag;

    // An item without a recorded price still gets one, the rules' default in coins.
    const ItemPrice record = ItemRegistry::GetPrice(priceTag, category)
                                 .value_or(ItemPrice(PriceRules::Get().unpricedItemPrice, CoinsCurrency::CoinsKey));
    int amount = record.get_Amount();
    if (applyDiscount) {
      bool roundToFive = false;
      const int percent = ItemPrices::GetDiscountPercent(saleTag, roundToFive);
      if (percent > 0) {
        const int discounted =
            Mathf::RoundToInt(static_cast<float>(amount) * (1 - static_cast<float>(percent) / 100.0f));
        // The result stays at or above a hundredth of the full price, fraction dropped, before the
        // rounding to five. For a server sale of 10 percent, 130 gives 117 and then 115.
        amount = std::max(static_cast<int>(static_cast<float>(amount) * 0.01f), discounted);
        if (roundToFive) amount = RoundToFive(amount);
      }
    }
    // The pack size comes last, so discount and rounding work on one unit: 115 for a unit makes
    // 345 for a pack of three, where rounding the whole pack would give 350. An upgrade to the
    // next tier is not multiplied.
    if (category == ItemCategory::kTiered && !nextTier) {
      amount *= TieredItemTags::PackSizeOf(TieredItemTags::BaseTagOf(priceTag));
    }
    return ItemPrice(amount, record.get_Currency());
  } catch (const std::exception& error) {
    Log::Error("The price of \"{}\" could not be found: {}", tag, error.what());
  }
  return std::nullopt;
}

ItemPrice ItemPrices::GetItemPrice(const std::string& tag, int category, bool nextTier, bool applyDiscount,
                                   bool keepTag) {
  // Zero can also mean that the lookup failed; TryGetItemPrice tells the two apart.
  return ItemPrices::TryGetItemPrice(tag, category, nextTier, applyDiscount, keepTag).value_or(FreePrice());
}

int ItemPrices::GetDiscountPercent(const std::string& tag, bool& roundToFive) {
  roundToFive = false;
  try {
    float factor = 1;
    const Ref<PersonalDiscounts> discounts = PersonalDiscounts::Instance;
    // A personal stamp wins over a server sale, even a smaller one: a stamped discount of 0 gives
    // factor 1, and the sale is not looked at.
    if (discounts && discounts->HasDiscountStamp(tag)) {
      factor = static_cast<float>(std::min(100, std::max(1, 100 - discounts->GetDiscount(tag)))) / 100.0f;
    } else if (const Ref<RemoteConfig> config = RemoteConfig::Instance;
               config && config->itemValues.contains(tag) && !config->itemValues.at(tag).empty()) {
      const int sale = config->itemValues.at(tag).front();
      factor = static_cast<float>(std::min(100, std::max(100 - PriceRules::Get().serverSaleMostPercent, 100 - sale))) /
               100.0f;
      roundToFive = true;
    } else {
      return 0;
    }
    factor = Mathf::Clamp(factor, 0.01f, 1.0f);
    int percent = Mathf::RoundToInt((1 - factor) * 100);
    // Server sales go up to the next multiple of five: 12 becomes 15, and 96 becomes 100, which
    // the cap below brings to 99.
    if (roundToFive && percent % 5 != 0) percent += 5 - percent % 5;
    return std::min(percent, 99);
  } catch (const std::exception& error) {
    roundToFive = false;
    Log::Error("The discount of \"{}\" could not be found: {}", tag, error.what());
  }
  return 0;
}

// Starts from the undiscounted price, so a running sale does not change the result. At 200 coins
// and a usual discount of 25 percent it returns 50, the saving and not the 150 left to pay.
int ItemPrices::GetScaledPrice(const std::string& tag) {
  const int amount = ItemPrices::GetItemPrice(tag, ItemRegistry::GetCategory(tag), false, false, false).get_Amount();
  // The share of the price that the usual discount takes off.
  const float percent = static_cast<float>(PersonalDiscounts::GetDefaultDiscountPercent());
  return Mathf::RoundToInt(static_cast<float>(amount) * (percent / 100.0f));
}

}  // namespace quenzo
