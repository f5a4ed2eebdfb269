/*
 * Ranks weapons by strength and settles ties with a tuple of currency, amount and fixed position.
 * The comparisons of objects and of groups both narrow down to CompareItems, which answers 0 when
 * it lacks something to compare. The fixed order is built from the arsenal on first use and kept,
 * and it serves as the last tie-break.
 */
#include "game/items/inventory/item_order_comparer.h"

#include <tuple>

#include "game/core/definitions/gems_key.h"
#include "game/core/definitions/rules/price_rules.h"
#include "game/items/inventory/inventory_helpers.h"
#include "game/items/inventory/item_resources.h"
#include "game/items/registry/item_registry.h"
#include "game/items/weapons/arsenal.h"
#include "game/items/weapons/item_prefab.h"
#include "game/items/weapons/weapon_names.h"
#include "game/progression/levels/experience_controller.h"

namespace quenzo {
namespace {

// Whether it costs gems, how many, and its place in the fixed order.
std::tuple<bool, int, int> PriceRank(const Ref<ItemPrefab>& item) {
  const ItemRecord& record = *ItemRegistry::GetByTag(ItemResources::TagOf(item));
  // A weapon that is not sold counts as an item that nothing prices.
  const ItemPrice price =
      record.InCatalogue ? record.GetPrice() : ItemPrice::Coins(PriceRules::Get().unpricedItemPrice);
  // Tuples compare from left to right and false sorts before true, so 900 coins rank below 5 gems.
  return {price.get_Currency() == GemsCurrency::GemsKey, price.get_Amount(), ItemOrderComparer::PositionOf(record.Tag)};
}

template <class T>
int Compare(const T& a, const T& b) {
  // For 3 and 5 this is 0 - 1 = -1. It needs only < and >, so it serves whole tuples too.
  return (a > b) - (a < b);
}

}  // namespace

const std::vector<std::string>& ItemOrderComparer::itemOrder() {
  static const std::vector<std::string> order = [] {
    std::vector<std::string> tags;
    // Categories count from 1 up to and including `kCount`.
    for (int category = 1; category <= WeaponCategory::kCount; ++category) {
      for (const WeaponDesign& weapon : Arsenal::Weapons()) {
        if (weapon.category == category) tags.push_back(weapon.tag);
      }
    }
    return tags;
  }();
  return order;
}

int ItemOrderComparer::PositionOf(const std::string& tag) {
  return inventory::IndexOf(itemOrder(), tag);
}

int ItemOrderComparer::CompareItems(const Ref<ItemPrefab>& a, const Ref<ItemPrefab>& b) {
  if (!ExperienceController::get_Instance() || !a || !b) return 0;
  // Any nonzero result returns here, so prices are looked up only for equal strength.
  if (const int byStrength = Compare(a->GetLevelFactor(), b->GetLevelFactor())) return byStrength;
  try {
    return Compare(PriceRank(a), PriceRank(b));
  } catch (const Error&) {
    // A failed lookup counts as a tie.
    return 0;
  }
}

int ItemOrderComparer::CompareItemObjects(const Ref<GameObject>& a, const Ref<GameObject>& b) {
  return a && b ? CompareItems(a->GetComponent<ItemPrefab>(), b->GetComponent<ItemPrefab>()) : 0;
}

int ItemOrderComparer::CompareGroupHeads(const Prefabs& a, const Prefabs& b) {
  // The first weapon stands for its whole group.
  return a.empty() || b.empty() ? 0 : CompareItemObjects(a.front(), b.front());
}

}  // namespace quenzo
