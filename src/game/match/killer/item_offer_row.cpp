/*
 * Fills one offer row from an item's tag. Set hides the row for an empty tag, shows the picture,
 * name and details of other items, and then narrows the offer: the item must be buyable, its level
 * reached and its price above zero. A price is kept just for a buyable item with a positive
 * amount, and the button passes the row to OpponentInfoWindow, which turns away a row without one.
 */
#include "game/match/killer/item_offer_row.h"

#include <fmt/format.h>

#include <algorithm>
#include <map>

#include "engine/render/texture_2d.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_sprite.h"
#include "engine/ui/ui_texture.h"
#include "game/core/definitions/coins_key.h"
#include "game/items/inventory/chain_ownership.h"
#include "game/items/inventory/item_manager.h"
#include "game/items/inventory/item_resources.h"
#include "game/items/registry/item_registry.h"
#include "game/items/weapons/item_prefab.h"
#include "game/items/wear/item_category.h"
#include "game/items/wear/tiered_item_tags.h"
#include "game/localization/localizer.h"
#include "game/match/killer/opponent_info_window.h"
#include "game/menus/armoury/armoury_categories.h"
#include "game/menus/armoury/item_prices.h"
#include "game/progression/levels/experience_controller.h"
#include "game/storage/timed_item_service.h"

namespace quenzo {

QUENZO_REGISTER(ItemOfferRow);

void ItemOfferRow::Describe(Schema<ItemOfferRow>& schema) {
  schema.Required("itemView", &ItemOfferRow::itemView)
      .Required("nameLabel", &ItemOfferRow::nameLabel)
      .Required("buyButton", &ItemOfferRow::buyButton)
      .Required("lockLabel", &ItemOfferRow::lockLabel)
      .Field("ownedLabel", &ItemOfferRow::ownedLabel)
      .Required("priceIcon", &ItemOfferRow::priceIcon)
      .Required("priceLabel", &ItemOfferRow::priceLabel)
      .Field("buyRoot", &ItemOfferRow::buyRoot)
      .Method("OnBuyButton", &ItemOfferRow::OnBuyButton);
}

namespace {

// The variant of a tiered item at `level`, up to the highest tier; other tags stand for themselves.
std::string VariantAt(const std::string& tag, std::optional<int> level) {
  if (!TieredItemTags::IsTiered(tag)) return tag;
  // No level means tier 0, and a level past the end is held at the last tier: with a TierCount of
  // 5, level 8 gives tier 5.
  const int tier = std::min(level.value_or(0), TieredItemTags::TierCount());
  return TieredItemTags::UnitTagAtTier(TieredItemTags::BaseTagOf(tag), tier);
}

// Items whose row names them in a text of their own rather than by the variant's name: the grenade, which is sold by
// the pack.
const std::map<std::string, std::string>& SpecialNames() {
  static const std::map<std::string, std::string> names = {{TieredItemTags::kGrenade, "rewards.grenade"}};
  return names;
}

}  // namespace

Ref<Texture2D> ItemOfferRow::PictureOf(const std::string& tag, std::optional<int> level) {
  return ItemRegistry::LoadPrefab(tag, ItemRegistry::GetCategory(tag), level, true);
}

bool ItemOfferRow::IsBuyable(const std::string& tag, int category) {
  if (ArmouryCategories::IsWeaponCategory(category)) {
    // The next step of a chain, or the member that is sold outright.
    return ItemRegistry::IsInCatalogue(tag) && !ItemRegistry::IsAltOnlyTag(tag) && !ItemRegistry::IsOwned(tag) &&
           (ItemRegistry::AreLowerLevelsOwned(tag) || ChainOwnership::ResolveChainMember(tag) == tag);
  }
  // Outside the weapon categories armour alone can pass, and not when it is tiered, owned already
  // or in the timed list. A hat, for example, gets no Buy button.
  return category == ItemCategory::kArmour && !TieredItemTags::IsTiered(tag) && !ItemRegistry::IsOwned(tag) &&
         !TimedItemService::timedItems().contains(tag);
}

bool ItemOfferRow::IsOwnedByThePlayer(const std::string& tag) {
  if (ItemRegistry::IsOwned(tag)) return true;
  // The weapons that every player of the match's set carries for nothing, as the starter's, have no mark of their own.
  const Ref<ItemManager> items = ItemManager::sharedManager;
  // An entry or its weapon may be null, so both are tested before the tag is read. Without an item
  // manager the answer is no.
  return items && std::ranges::any_of(items->get_OwnedWeapons(), [&](const ItemManager::Entry& entry) {
           return entry && entry->weapon && ItemResources::TagOf(entry->weapon) == tag;
         });
}

void ItemOfferRow::Set(const std::string& tag, std::optional<int> level) {
  if (tag.empty()) {
    gameObject()->SetActive(false);
    return;
  }
  gameObject()->SetActive(true);
  category = ItemRegistry::GetCategory(tag);
  itemTag = tag;
  // Dropped before the early return for items that are not buyable. A row set again after its
  // purchase would otherwise keep the old price and still pass the check in
  // OpponentInfoWindow::OnBuy.
  price.reset();
  lastIcon = PictureOf(tag, level);
  itemView->set_mainTexture(lastIcon);

  // The level changes the picture, name and details; the checks for sale, ownership and price
  // below go by the plain tag.
  const std::string shown = VariantAt(tag, level);
  if (const auto special = SpecialNames().find(tag); special != SpecialNames().end()) {
    nameLabel->set_text(Localizer::Get(special->second));
  } else {
    const std::string name = ItemRegistry::GetDisplayName(shown, category);
    // A variant without a display name of its own falls back to the name of the tag.
    nameLabel->set_text(name.empty() ? ItemRegistry::GetDisplayNameOfTag(tag) : name);
  }
  // Weapons find their text by the alternate key, other items by the variant. An empty key is
  // replaced by the variant too.
  const std::string key = ArmouryCategories::IsWeaponCategory(category) ? ItemRegistry::GetAltKeyOfTag(tag) : shown;
  detailText = ItemRegistry::GetItemText(shown, key.empty() ? shown : key, category);

  const bool buyable = IsBuyable(tag, category);
  // Not buyable does not mean owned: an item that is neither shows no button and no owned mark.
  if (ownedLabel) ownedLabel->SetActive(!buyable && IsOwnedByThePlayer(tag));
  if (!buyable) {
    buyButton->SetActive(false);
    lockLabel->gameObject()->SetActive(false);
    return;
  }
  buyButton->SetActive(true);
  lockLabel->gameObject()->SetActive(false);
  // Without an experience controller no level is checked and the weapon stays on offer.
  if (ArmouryCategories::IsWeaponCategory(category) && ExperienceController::get_Instance()) {
    const Ref<ItemPrefab> weapon = ItemRegistry::LoadWeaponComponentOfTag(tag);
    if (weapon && weapon->requiredTier > ExperienceController::GetTierFromLiveLevel()) {
      const std::vector<int>& thresholds = ExperienceController::tierThresholds();
      const size_t tier = static_cast<size_t>(std::max(weapon->requiredTier, 0));
      // The table turns a tier into the level that opens it, and a tier past its end takes the
      // last entry: with thresholds 1, 5 and 9, tier 1 opens at 5 and tier 7 at 9.
      const int opensAt = tier < thresholds.size() ? thresholds[tier] : thresholds.back();
      buyButton->SetActive(false);
      lockLabel->gameObject()->SetActive(true);
      lockLabel->set_text(fmt::format(fmt::runtime(Localizer::Get(kLockTerm)), opensAt));
    }
  }
  price = ItemPrices::TryGetItemPrice(tag, category, false, true, false);
  // A price that cannot be worked out is never offered, nor charged as nothing.
  if (!price || price->get_Amount() <= 0) {
    // Emptied so that get_Price reports no price at all rather than one of zero.
    price.reset();
    buyButton->SetActive(false);
    return;
  }
  ShowPrice();
}

void ItemOfferRow::ShowPrice() {
  if (!price) return;
  // A currency other than the coins key is shown as gems.
  const bool coins = price->get_Currency() == CoinsCurrency::CoinsKey;
  ShowCurrencyIcon(*priceIcon, coins);
  priceLabel->set_color(coins ? kCoinsColour : kGemsColour);
  priceLabel->set_text(std::to_string(price->get_Amount()));
}

void ItemOfferRow::ShowCurrencyIcon(UISprite& icon, bool coins) {
  // The two sprites differ in size, so the name and the dimensions have to change together when a
  // row moves from one currency to the other.
  icon.set_spriteName(coins ? "coin" : "gem");
  icon.SetDimensions(coins ? 24 : 30, coins ? 24 : 30);
}

void ItemOfferRow::OnBuyButton() {
  // A row that stands in no such window ignores the click.
  if (const Ref<OpponentInfoWindow> window = gameObject()->GetComponentInParent<OpponentInfoWindow>()) {
    window->OnBuy(this, buyButton);
  }
}

// The category and price stay behind, but OnBuy turns the row away by its empty tag until the next
// Set.
void ItemOfferRow::Clear() {
  itemView->set_mainTexture(nullptr);
  itemTag.clear();
  detailText.clear();
}

}  // namespace quenzo
