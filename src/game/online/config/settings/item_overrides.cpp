/*
 * Reads groups of a settings document into static tables keyed by item, which the whole program
 * shares. Each group passes through `ForEachEntry`, which wraps every member in an `Entry` that
 * knows its table key and converts its fields. Weapons, gadgets, pets and eggs first empty their
 * own tables, so an item left out of a new document loses its old override. `Prices` is filled by
 * several groups and is not emptied by any of them.
 */
#include "game/online/config/settings/item_overrides.h"

#include "engine/base/log.h"
#include "engine/base/text.h"
#include "engine/device/application.h"
#include "game/core/definitions/coins_key.h"
#include "game/core/definitions/gems_key.h"
#include "game/items/pets/definition_record.h"
#include "game/items/registry/item_registry.h"
#include "game/online/config/settings/settings_keys.h"

namespace quenzo {
namespace {

using namespace SettingsKeys;

constexpr int kTierCount = 6;
// Stands in for a tier value that is missing or does not parse.
constexpr float kUnreadableValue = 0.1f;
constexpr char kRating[] = "rating";
constexpr char kSkinPainterName[] = "skin_painter";

// One item's member of a group.
class Entry {
 public:
  // Keeps a reference to the value, so an entry must not outlive the document it was made from.
  Entry(std::string tableKey, const JsonValue& value) : key(std::move(tableKey)), fields(value) {
    if (!fields.IsObject()) throw InvalidCast("the settings of " + key + " are no object");
  }

  template <class T>
  std::optional<T> Number(const std::string& field) const {
    // An absent field is normal and stays silent; one that is present but unreadable is logged, in
    // the editor only.
    if (!fields.Has(field)) return std::nullopt;
    const std::optional<T> number = TryParse<T>(fields[field].ToText());
    if (!number && Application::isEditor()) Log::Error("The {} of {} is no number", field, key);
    return number;
  }

  template <class T>
  void Copy(const std::string& field, ItemOverrides::Table<T>& table) const {
    // Without a readable number the table gets no entry at all, so a lookup can tell "not
    // overridden" from 0.
    if (const std::optional<T> number = Number<T>(field)) table[key] = *number;
  }

  std::optional<ItemPrice> Price() const {
    if (!fields.Has(kPrice)) return std::nullopt;
    // Only an absent price gives nothing. A malformed one throws out of the whole apply call, and
    // what was stored before it stays.
    return ItemOverrides::ParsePrice(fields[kPrice].ToText());
  }

  std::string key;
  const JsonValue& fields;
};

void ForEachEntry(const JsonObject& group, std::string_view prefix, const std::function<void(const Entry&)>& read) {
  for (const auto& [name, value] : group) {
    // Members with an empty name are passed over before an `Entry` is made, so they cannot throw.
    if (!name.empty()) read(Entry(std::string(prefix) + name, value));
  }
}

void Clear(auto&... tables) {
  (tables.clear(), ...);
}

// The tier, from 1, at which a weapon is at its best: the highest n with a field such as "damage3".
int TopTier(const Entry& weapon) {
  if (!weapon.fields.Has(kDamage)) return 1;
  // Counts down from 6, so gaps do not matter: "damage" and "damage4" alone give 4.
  int tier = kTierCount;
  while (tier > 1 && !weapon.fields.Has(kDamage + std::to_string(tier)))
    --tier;
  return tier;
}

// Rises evenly from the field's value to that of its top tier, and stays there.
std::vector<float> ValuesByTier(const Entry& weapon, const std::string& field) {
  // The top tier comes from the damage fields even when another field is read, so a rating needs
  // its end value under the same tier number.
  const int top = TopTier(weapon);
  const float first = weapon.Number<float>(field).value_or(kUnreadableValue);
  const float last = top < 2 ? first : weapon.Number<float>(field + std::to_string(top)).value_or(kUnreadableValue);
  std::vector<float> values(kTierCount, last);
  // With damage 10 and damage3 30 the top is 3 and the step 10, giving 10, 20, 30, 30, 30, 30.
  // With a top of 1 the loop does not run, which also avoids dividing by 0.
  for (int tier = 0; tier + 1 < top; ++tier) {
    values[tier] = first + (last - first) / static_cast<float>(top - 1) * static_cast<float>(tier);
  }
  return values;
}

std::vector<ItemPrice> PriceList(const ItemPrice& price, std::optional<int> outright) {
  // Price "c200" with outright 300 gives 300 coins, then 200 coins; without an outright amount
  // both are 200.
  return {ItemPrice(outright.value_or(price.get_Amount()), price.get_Currency()), price};
}

std::vector<EggDrop> ReadDrops(const Entry& egg, const JsonList& list) {
  std::vector<EggDrop> drops;
  for (const JsonValue& drop : list) {
    const std::optional<int> rarity = TryParse<int>(drop["rarity"].ToText());
    const std::optional<float> chance = TryParse<float>(drop["chance"].ToText());
    // A drop needs both numbers. A broken one is logged and left out, and the chances of the
    // others are kept as they are.
    if (rarity && chance) {
      drops.push_back({*rarity, *chance});
    } else {
      Log::Error("A drop of {} cannot be read: {}", egg.key, drop.ToString());
    }
  }
  return drops;
}

}  // namespace

ItemPrice ItemOverrides::ParsePrice(const std::string& text) {
  const char* currency = text.starts_with(kCoins) ? CoinsCurrency::CoinsKey : GemsCurrency::GemsKey;
  // Everything after the first letter must be a whole number, since `Parse` has no fallback here.
  return ItemPrice(Parse<int>(Text::Substring(text, 1)), currency);
}

std::string ItemOverrides::FormatPrice(const ItemPrice& price) {
  // The inverse of `ParsePrice` for coins and gems; any currency other than coins is written as
  // gems.
  return (price.get_Currency() == CoinsCurrency::CoinsKey ? kCoins : kGems) + std::to_string(price.get_Amount());
}

void ItemOverrides::ApplyWeaponOverrides(const JsonObject& weapons) {
  Clear(ItemDamageByTier, ItemRatingByTier, itemProjectileDamage, ItemPriceLists);
  ForEachEntry(weapons, "", [](const Entry& weapon) {
    if (weapon.fields.Has(kDamage)) ItemDamageByTier[weapon.key] = ValuesByTier(weapon, kDamage);
    if (weapon.fields.Has(kRating)) ItemRatingByTier[weapon.key] = ValuesByTier(weapon, kRating);
    weapon.Copy(kCreatureDamage, itemProjectileDamage);
    if (const std::optional<ItemPrice> price = weapon.Price()) {
      const JsonValue* outright = weapon.fields.Find(kOutright);
      ItemPriceLists[weapon.key] = PriceList(*price, outright ? std::optional(outright->ToInt()) : std::nullopt);
    }
  });
}

void ItemOverrides::ApplyGadgetOverrides(const JsonObject& gadgets) {
  Clear(CatalogPriceLists, RechargeSecondsOverrides, EffectSecondsOverrides, StrengthOverrides, HitPointsOverrides,
        HealAmountOverrides, DamageOverrides, AreaHealOverrides, AmountOverrides);
  ForEachEntry(gadgets, "", [](const Entry& gadget) {
    gadget.Copy(kRecharge, RechargeSecondsOverrides);
    gadget.Copy(kLasts, EffectSecondsOverrides);
    gadget.Copy(kStrength, StrengthOverrides);
    gadget.Copy(kHitPoints, HitPointsOverrides);
    gadget.Copy(kHeal, HealAmountOverrides);
    gadget.Copy(kDamage, DamageOverrides);
    gadget.Copy(kAreaHeal, AreaHealOverrides);
    gadget.Copy(kCreatureDamage, AmountOverrides);
    if (const std::optional<ItemPrice> price = gadget.Price()) {
      CatalogPriceLists[gadget.key] = PriceList(*price, gadget.Number<int>(kOutright));
    }
  });
}

void ItemOverrides::ApplyPetOverrides(const JsonObject& pets) {
  Clear(ReviveDelayOverrides, MaxHealthOverrides, DisplayStatOverrides, AttackDamageOverrides, CreatureDamageOverrides,
        MoveSpeedOverrides, PetValues);
  // The prefix turns the document's short names into full definition ids, the form in which the
  // tables are keyed.
  ForEachEntry(pets, DefinitionRecord::kIdPrefix, [](const Entry& pet) {
    pet.Copy(kReviveSeconds, ReviveDelayOverrides);
    pet.Copy(kHitPoints, MaxHealthOverrides);
    pet.Copy(kStrength, DisplayStatOverrides);
    pet.Copy(kDamage, AttackDamageOverrides);
    pet.Copy(kCreatureDamage, CreatureDamageOverrides);
    pet.Copy(kSpeed, MoveSpeedOverrides);
    pet.Copy(kCoins, PetValues);
    if (const std::optional<ItemPrice> price = pet.Price()) Prices[pet.key] = *price;
  });
}

void ItemOverrides::ApplyWearOverrides(const JsonObject& wear) {
  // Nothing is cleared first: `Prices` also holds pets, eggs and plain prices, which would be
  // lost. For a tag named twice, the later call wins.
  ForEachEntry(wear, "", [](const Entry& item) {
    // The skin painter has its own name in the document but is priced under the default skin's
    // tag.
    const std::string tag = item.key == kSkinPainterName ? ItemRegistry::kDefaultSkinTag : item.key;
    if (const std::optional<ItemPrice> price = item.Price()) Prices[tag] = *price;
  });
}

void ItemOverrides::ApplyPlainPrices(const JsonObject& prices) {
  // Here each value is the price text itself, not an object with a price member, so no `Entry` is
  // made.
  for (const auto& [tag, price] : prices)
    Prices[tag] = ParsePrice(price.ToText());
}

void ItemOverrides::ApplyEggs(const JsonObject& eggs) {
  Clear(EggHatchMinutes, EggRequiredWins, EggRequiredPoints, EggDrops);
  ForEachEntry(eggs, "", [](const Entry& egg) {
    egg.Copy("minutes", EggHatchMinutes);
    egg.Copy("wins", EggRequiredWins);
    egg.Copy("points", EggRequiredPoints);
    // Only a list makes an entry, though it may be empty if no drop in it can be read.
    if (const JsonValue& drops = egg.fields["drops"]; drops.IsList())
      EggDrops[egg.key] = ReadDrops(egg, drops.AsList());
    if (const std::optional<ItemPrice> price = egg.Price()) Prices[egg.key] = *price;
  });
}

}  // namespace quenzo
