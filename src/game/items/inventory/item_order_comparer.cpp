#include "game/items/inventory/item_order_comparer.h"

#include "game/items/inventory/inventory_helpers.h"
#include "game/items/weapons/arsenal.h"
#include "game/items/weapons/weapon_names.h"

namespace quenzo {

const std::vector<std::string>& ItemOrderComparer::itemOrder() {
  static const std::vector<std::string> order = [] {
    std::vector<std::string> tags;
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

}  // namespace quenzo
