#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/base/json.h"
#include "game/items/registry/item_price.h"
#include "game/progression/eggs/egg_drop.h"

namespace quenzo {

// The prices and numbers that the settings give to items, in place of their own. Reached as members of
// `RemoteSettings`.
class ItemOverrides {
 public:
  template <class T>
  using Table = std::map<std::string, T, std::less<>>;

  // Weapons, by prefab name. Each list of values has one for each of the six tiers.
  static inline Table<std::vector<float>> ItemDamageByTier;  // For `ItemPrefab::levelValues`.
  static inline Table<std::vector<float>> ItemRatingByTier;  // For `ItemPrefab::tierValues`.
  static inline Table<int> itemProjectileDamage;
  // Two prices: outright, then as an upgrade.
  static inline Table<std::vector<ItemPrice>> ItemPriceLists;

  // Gadgets, by level tag.
  static inline Table<std::vector<ItemPrice>> CatalogPriceLists;
  static inline Table<float> RechargeSecondsOverrides;
  static inline Table<float> EffectSecondsOverrides;
  static inline Table<float> StrengthOverrides;
  static inline Table<float> HitPointsOverrides;
  static inline Table<float> HealAmountOverrides;
  static inline Table<float> DamageOverrides;
  static inline Table<float> BuffPercentOverrides;  // No document fills this one.
  static inline Table<float> AreaHealOverrides;
  static inline Table<int> AmountOverrides;

  // Pets, by definition id.
  static inline Table<float> ReviveDelayOverrides;
  static inline Table<float> MaxHealthOverrides;
  static inline Table<float> AttackDamageOverrides;
  static inline Table<float> MoveSpeedOverrides;
  static inline Table<int> DisplayStatOverrides;
  static inline Table<int> CreatureDamageOverrides;
  static inline Table<int> PetValues;  // Coins for a surplus copy.

  // Eggs, by id.
  static inline Table<int> EggHatchMinutes;
  static inline Table<int> EggRequiredWins;
  static inline Table<int> EggRequiredPoints;
  static inline Table<std::vector<EggDrop>> EggDrops;

  // Everything with a single price, by tag.
  static inline Table<ItemPrice> Prices;

  // Each replaces its own tables and adds to `Prices`. A number that does not parse is skipped; an entry that is no
  // object, or a bad price, throws.
  static void ApplyWeaponOverrides(const JsonObject& weapons);
  static void ApplyGadgetOverrides(const JsonObject& gadgets);
  static void ApplyPetOverrides(const JsonObject& pets);
  static void ApplyWearOverrides(const JsonObject& wear);
  static void ApplyPlainPrices(const JsonObject& prices);
  static void ApplyEggs(const JsonObject& eggs);

  // "c150" is 150 coins; any other letter means gems.
  static ItemPrice ParsePrice(const std::string& text);
  static std::string FormatPrice(const ItemPrice& price);
};

}  // namespace quenzo
