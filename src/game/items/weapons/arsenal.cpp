/*
 * Turns the rows of the weapon table into finished designs. RecipeOf layers a row over the shared
 * class data, and DesignMember makes one weapon from that recipe for each id in the row, working
 * out its strength and prices. The list is built once, on first use, and the index by id points
 * into it, so neither may change afterwards. Building the index is also what checks the ids.
 */
#include "game/items/weapons/arsenal.h"

#include <algorithm>
#include <map>
#include <set>

#include "engine/base/text.h"
#include "engine/scene/content_template.h"
#include "game/core/definitions/rules/economy_rules.h"
#include "game/core/definitions/rules/price_rules.h"
#include "game/items/weapons/weapon_names.h"

namespace quenzo {
namespace {

// The last index of the per-tier arrays: 5, as they hold six tiers.
constexpr int kTopTier = std::tuple_size_v<WeaponDesign::ByTier> - 1;

ContentNode Classes() {
  return ContentFiles::Load("tables/weapon_classes.yaml");
}

// A name that a table lacks is reported where it is used.
const ContentNode& Named(const ContentNode& table, const ContentNode& name) {
  if (!table.Has(name.Text())) name.Fail(fmt::format("'{}' is not in weapon_classes.yaml", name.Text()));
  return table[name.Text()];
}

// Later layers win: base, category, stance, class, the traits in their listed order, and last the
// row itself.
ContentNode RecipeOf(const ContentNode& row) {
  const ContentNode tables = Classes();
  const ContentNode& base = tables["base"];
  const ContentNode& weaponClass = Named(tables["classes"], row["class"]);
  const ContentNode& stance = weaponClass.Has("stance") ? weaponClass["stance"] : base["stance"];

  // Categories count from 1, the list from 0.
  ContentNode recipe = MergeContent(base, tables["categories"][weaponClass["category"].As<int>() - 1]);
  recipe = MergeContent(recipe, Named(tables["stances"], stance));
  recipe = MergeContent(recipe, weaponClass);
  for (const ContentNode& trait : row["traits"].Items()) {
    recipe = MergeContent(recipe, Named(tables["traits"], trait));
  }
  // The row holds only the palette's name, so the palette's content has to replace it after the
  // row is merged.
  return MergeContent(recipe, row).With("palette", Named(tables["palettes"], row["palette"]));
}

// A weapon deals its class's share of the tier's damage a second, however it divides that into hits.
void SetStrength(WeaponDesign& weapon) {
  const ContentNode economy = Classes()["economy"];
  const ContentNode& recipe = weapon.recipe;
  // A shot of 8 pellets that takes 0.8 seconds has 0.1 seconds to each hit, so each pellet carries
  // a tenth of the damage a second.
  const int hitsPerShot = recipe["item"].Get("pelletCount", 1) * recipe["item"].Get("burstShotCount", 1);
  const float secondsPerHit = (weapon.shotSeconds + recipe["chargeSeconds"].As<float>()) / hitsPerShot;
  const float hitDamage = economy["damagePerSecond"].As<float>() * recipe["power"].As<float>() * secondsPerHit;
  // Each grade adds the same share of the first member's quality; grade 0 adds nothing.
  const float quality = recipe["quality"].As<float>() * (1 + economy["gainPerUpgrade"].As<float>() * weapon.grade);
  const float rating = economy["rating"].As<float>();
  const float gainPerTier = economy["gainPerTier"].As<float>();

  for (int tier = 0; tier <= kTopTier; ++tier) {
    // For a weapon of tier 2 the factor is 1 at tier 0, then 1 + gain, then 1 + 2 * gain, and
    // stays there up to the top tier.
    const float strength = quality * (1 + gainPerTier * std::min(tier, weapon.tier));
    weapon.damage[tier] = hitDamage * strength;
    weapon.rating[tier] = rating * strength;
  }
}

ItemPrice RoundedPrice(float coins, bool inGems) {
  const float amount = inGems ? coins / EconomyRules::Get().coinsPerGem : coins;
  const int step = PriceRules::Get().weaponPriceStep;
  // With a step of 5, an amount of 12 becomes 10, and an amount of 1 becomes 5 rather than 0, so
  // nothing is free. Gems are converted first and then rounded to the same step.
  const int rounded = std::max(1, Mathf::RoundToInt(amount / static_cast<float>(step))) * step;
  return inGems ? ItemPrice::Gems(rounded) : ItemPrice::Coins(rounded);
}

void SetPrices(WeaponDesign& weapon) {
  const ContentNode economy = Classes()["economy"];
  const ContentNode& recipe = weapon.recipe;
  const float quality = recipe["quality"].As<float>() * (1 + economy["gainPerUpgrade"].As<float>() * weapon.grade);
  const float coins = economy["coinsByTier"][weapon.tier].As<float>() * recipe["cost"].As<float>() * quality;
  const bool inGems = recipe["gems"].As<bool>();
  weapon.price = RoundedPrice(coins, inGems);
  // The first member has none before it to upgrade from, so it costs its full price. For the
  // others the share is taken of the unrounded coins, so that rounding happens once.
  weapon.upgradePrice =
      weapon.grade == 0 ? weapon.price : RoundedPrice(coins * economy["upgradeShare"].As<float>(), inGems);
}

WeaponDesign DesignMember(const ContentNode& recipe, int grade) {
  WeaponDesign weapon;
  weapon.id = recipe["ids"][grade].As<int>();
  weapon.baseTag = recipe["tag"].Text();
  // Grade 0 keeps the bare tag; grade 1 gets "_mk2".
  weapon.tag = grade == 0 ? weapon.baseTag : fmt::format("{}_mk{}", weapon.baseTag, grade + 1);
  weapon.prefabName = WeaponNames::kPrefabPrefix + std::to_string(weapon.id);
  weapon.grade = grade;
  weapon.category = recipe["category"].As<int>();
  // Each upgrade is a tier higher, up to the top: a row of tier 4 gives tiers 4, 5, 5.
  weapon.tier = std::min(recipe["tier"].As<int>() + grade, kTopTier);
  weapon.shotSeconds = recipe["interval"].As<float>() * recipe["pace"].As<float>();
  weapon.recipe = recipe;
  // Strength and prices read the grade, tier, shot length and recipe, so those must be set by now.
  SetStrength(weapon);
  SetPrices(weapon);
  return weapon;
}

std::vector<WeaponDesign> ReadWeapons() {
  std::vector<WeaponDesign> weapons;
  for (const ContentNode& row : TableRows(ContentFiles::Load("tables/weapons.yaml"))) {
    const ContentNode recipe = RecipeOf(row);
    // The number of ids in the row is the length of its upgrade chain.
    for (int grade = 0; grade < std::ssize(row["ids"].Items()); ++grade) {
      weapons.push_back(DesignMember(recipe, grade));
    }
  }
  return weapons;
}

// Ids that weapons had once: saved profiles may hold them, so no weapon may take one again.
std::set<int> RetiredIds() {
  std::set<int> ids;
  for (const ContentNode& id : ContentFiles::Load("tables/item_registry.yaml").Require("retiredIds").Items())
    ids.insert(id.As<int>());
  return ids;
}

const std::map<int, const WeaponDesign*>& WeaponsById() {
  static const auto byId = [] {
    const std::set<int> retired = RetiredIds();
    std::map<int, const WeaponDesign*> index;
    for (const WeaponDesign& weapon : Arsenal::Weapons()) {
      if (retired.contains(weapon.id)) {
        weapon.recipe["ids"].Fail(fmt::format("{} was a weapon's id once: take one above the highest", weapon.id));
      }
      // Emplace keeps the first weapon and reports the clash, so a duplicate fails instead of
      // replacing it.
      if (!index.emplace(weapon.id, &weapon).second) weapon.recipe["ids"].Fail("another weapon has this id");
    }
    return index;
  }();
  return byId;
}

}  // namespace

const std::vector<WeaponDesign>& Arsenal::Weapons() {
  static const std::vector<WeaponDesign> weapons = ReadWeapons();
  return weapons;
}

const WeaponDesign& Arsenal::WithId(int id) {
  return *At(WeaponsById(), id);
}

std::vector<int> Arsenal::IdList(std::string_view name) {
  const ContentNode ranges = ContentFiles::Load("tables/item_registry.yaml").Require(name);
  std::vector<int> ids;
  for (const ContentNode& range : ranges.Items()) {
    // A range such as "12-14" counts both ends. A single id has no dash, so its front and back are
    // the same and the loop runs once.
    const std::vector<std::string> ends = Text::Split(range.Text(), '-');
    const int last = Parse<int>(ends.back());
    for (int id = Parse<int>(ends.front()); id <= last; ++id) {
      // Gaps are allowed: if 13 is no weapon, "12-14" gives 12 and 14.
      if (WeaponsById().contains(id)) ids.push_back(id);
    }
  }
  return ids;
}

}  // namespace quenzo
