#include "game/menus/armoury/item_info_view.h"

#include <fmt/format.h>

#include "engine/ui/ui_label.h"
#include "engine/ui/ui_sprite.h"
#include "game/core/definitions/storage_keys.h"
#include "game/items/gadgets/catalogue_record.h"
#include "game/items/gadgets/upgrade_catalogue.h"
#include "game/items/registry/item_registry.h"
#include "game/items/weapons/item_prefab.h"
#include "game/items/wear/item_category.h"
#include "game/items/wear/item_category_table.h"
#include "game/localization/localizer.h"

namespace quenzo {
namespace {

constexpr char kCategoryTermPrefix[] = "armoury.category.";

struct Stat {
  std::string term;
  std::string value;
};

std::string OneDecimal(float value) {
  return value == static_cast<float>(static_cast<int>(value)) ? std::to_string(static_cast<int>(value))
                                                              : fmt::format("{:.1f}", value);
}

std::vector<Stat> StatsOf(const HubSelection& selection, const std::string& tag) {
  std::vector<Stat> stats;
  if (LobbyHub::IsWeaponCategory(selection.category)) {
    const Ref<ItemPrefab> weapon = ItemRegistry::LoadWeaponComponentOfTag(tag);
    if (!weapon) return stats;
    const auto tier = static_cast<size_t>(std::max(0, weapon->requiredTier));
    const float damage =
        weapon->tierValues.empty() ? 0 : weapon->tierValues.at(std::min(tier, weapon->tierValues.size() - 1));
    stats.push_back({"armoury.stat.damage", OneDecimal(damage)});
    if (weapon->fireRate > 0) stats.push_back({"armoury.stat.fireRate", std::to_string(weapon->fireRate)});
    stats.push_back({"armoury.stat.clip", std::to_string(weapon->clipSize)});
    stats.push_back({"armoury.stat.tier", std::to_string(weapon->requiredTier + 1)});
    return stats;
  }
  if (LobbyHub::IsChainCategory(selection.category)) {
    const auto& armour = ItemCategoryTable::armourByTag();
    if (const auto found = armour.find(tag); found != armour.end()) {
      stats.push_back({"armoury.stat.armour", OneDecimal(found->second)});
    }
    stats.push_back({"armoury.stat.tier", std::to_string(ItemCategoryTable::GetRequiredTier(tag) + 1)});
    return stats;
  }
  if (LobbyHub::IsUpgradeChainCategory(selection.category)) {
    const auto found = UpgradeCatalogue::get_RecordByTag().find(tag);
    if (found == UpgradeCatalogue::get_RecordByTag().end() || !found->second) return stats;
    const CatalogueRecord& record = *found->second;
    if (record.get_Damage() > 0) stats.push_back({"armoury.stat.damage", OneDecimal(record.get_Damage())});
    if (record.get_HealAmount() > 0) stats.push_back({"armoury.stat.heal", OneDecimal(record.get_HealAmount())});
    stats.push_back({"armoury.stat.recharge", OneDecimal(record.get_Duration())});
    stats.push_back({"armoury.stat.tier", std::to_string(record.RequiredTier + 1)});
  }
  return stats;
}

}  // namespace

QUENZO_REGISTER(ItemInfoView);

void ItemInfoView::Describe(Schema<ItemInfoView>& schema) {
  schema.Required("nameLabel", &ItemInfoView::nameLabel)
      .Required("categoryLabel", &ItemInfoView::categoryLabel)
      .Field("descriptionLabel", &ItemInfoView::descriptionLabel)
      .Required("statLabels", &ItemInfoView::statLabels)
      .Required("statValues", &ItemInfoView::statValues)
      .Required("priceView", &ItemInfoView::priceView)
      .Required("priceLabel", &ItemInfoView::priceLabel)
      .Required("currencyIcon", &ItemInfoView::currencyIcon)
      .Required("saleBadge", &ItemInfoView::saleBadge)
      .Required("saleLabel", &ItemInfoView::saleLabel)
      .Required("buyButton", &ItemInfoView::buyButton)
      .Required("equipButton", &ItemInfoView::equipButton)
      .Required("unequipButton", &ItemInfoView::unequipButton)
      .Required("tryButton", &ItemInfoView::tryButton)
      .Field("paintButton", &ItemInfoView::paintButton)
      .Required("equippedMark", &ItemInfoView::equippedMark)
      .Required("ownedMark", &ItemInfoView::ownedMark)
      .Required("lockLabel", &ItemInfoView::lockLabel);
}

void ItemInfoView::FillItemInfo(const HubSelection& selection) {
  const bool any = !selection.tag.empty();
  const std::string onSale = any ? LobbyHub::TagOnSale(selection) : "";
  const std::string shownTag = onSale.empty() ? selection.tag : onSale;
  const bool owned = any && LobbyHub::IsOwned(selection);
  const bool equipped = owned && LobbyHub::IsEquipped(selection);

  nameLabel->set_text(any ? LobbyHub::DisplayNameOf({shownTag, selection.category}) : "");
  categoryLabel->set_text(Localizer::Get(kCategoryTermPrefix + LobbyHub::CategoryName(selection.category)));
  if (descriptionLabel) {
    std::string description;
    if (LobbyHub::IsUpgradeChainCategory(selection.category)) {
      const auto found = UpgradeCatalogue::get_RecordByTag().find(shownTag);
      if (found != UpgradeCatalogue::get_RecordByTag().end() && found->second) {
        description = Localizer::Get(found->second->DescriptionTerm);
      }
    }
    descriptionLabel->set_text(description);
  }
  ShowStats({shownTag, selection.category});

  const std::optional<ItemPrice> price =
      onSale.empty() ? std::nullopt : LobbyHub::TryGetItemPrice(selection.tag, selection.category, false, true, false);
  priceView->SetActive(price.has_value());
  buyButton->SetActive(price.has_value());
  if (price) {
    priceLabel->set_text(std::to_string(price->get_Amount()));
    currencyIcon->set_spriteName(price->get_Currency() == StorageKeys::SecondCurrencyKey ? "gem" : "coin");
  }
  bool roundToFive = false;
  const int discount = price ? LobbyHub::GetDiscountPercent(shownTag, roundToFive) : 0;
  saleBadge->SetActive(discount > 0);
  if (discount > 0) saleLabel->set_text("-" + std::to_string(discount) + "%");

  const bool wearable = LobbyHub::IsChainCategory(selection.category) || selection.category == ItemCategory::kPet ||
                        selection.category == ItemCategory::kItemSkin;
  equipButton->SetActive(owned && !equipped);
  unequipButton->SetActive(equipped && wearable);
  // While a further step is on sale, its price takes the mark's place; the card says what is worn.
  equippedMark->SetActive(equipped && !price);
  ownedMark->SetActive(owned && !equipped && !price);
  const bool locked = any && !owned && !price;
  lockLabel->gameObject()->SetActive(locked);
  if (locked) {
    lockLabel->set_text(
        Localizer::Get(selection.category == ItemCategory::kPet ? "armoury.fromEgg" : "armoury.locked"));
  }
  tryButton->SetActive(any && LobbyHub::IsWeaponCategory(selection.category) && ItemRegistry::GetByTag(shownTag));
  if (paintButton) paintButton->SetActive(LobbyHub::CanPaint(selection));
}

void ItemInfoView::ShowStats(const HubSelection& selection) {
  const std::vector<Stat> stats = selection.tag.empty() ? std::vector<Stat>{} : StatsOf(selection, selection.tag);
  for (size_t index = 0; index < statLabels.size(); ++index) {
    const bool used = index < stats.size();
    statLabels[index]->gameObject()->SetActive(used);
    if (index < statValues.size()) statValues[index]->gameObject()->SetActive(used);
    if (!used) continue;
    statLabels[index]->set_text(Localizer::Get(stats[index].term));
    if (index < statValues.size()) statValues[index]->set_text(stats[index].value);
  }
}

}  // namespace quenzo
