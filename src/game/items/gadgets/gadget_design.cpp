/*
 * Turns each row of the gadget table into one design per level, working out times, stats and
 * prices from the row's base values and the shared growth rates. All builds the list once, through
 * ReadLevel and ReadRecord, and Find searches it by tag. The list is never changed afterwards, so
 * pointers into it stay good.
 */
#include "game/items/gadgets/gadget_design.h"

#include <algorithm>

#include "engine/base/mathf.h"
#include "engine/scene/content_template.h"
#include "game/items/gadgets/gadget_tags.h"
#include "game/items/gadgets/upgrade_catalogue.h"

namespace quenzo {
namespace {

// Empty for a level that the row lacks.
std::string LevelTag(const ContentNode& row, int level) {
  static constexpr const char* kSuffixes[] = {"", UpgradeCatalogue::kFirstUpgradeSuffix,
                                              UpgradeCatalogue::kSecondUpgradeSuffix};
  // Level -1 and the level past the last both end here, which is how the first level gets an empty
  // PreviousTag and the last an empty NextTag.
  if (level < 0 || level >= std::ssize(row["tiers"].Items())) return "";
  // The id "smoke_bomb" at level 1 gives "gadget_smoke_bomb_up1".
  return GadgetTags::kPrefix + row.Require("id").Text() + At(kSuffixes, level);
}

CatalogueRecord ReadRecord(const ContentNode& row, int level) {
  const std::string nameTerm = "gadget." + row.Require("id").Text();
  // The table counts tiers from one and the record from zero, so a 1 becomes tier 0.
  return {
      .RequiredTier = row["tiers"][level].As<int>() - 1,
      .DisplayedStats = row.Require("shows").As<std::vector<CatalogueStat>>(),
      .Features = row["features"].As<std::vector<int>>(),
      .Category = row.Require("category").As<GadgetCategory>(),
      .Tag = LevelTag(row, level),
      .PreviousTag = LevelTag(row, level - 1),
      .NextTag = LevelTag(row, level + 1),
      .NameTerm = nameTerm,
      .DescriptionTerm = nameTerm + ".text",
      .KillEvent = row.Get("killEvent", ScoreEvent::None),
  };
}

GadgetDesign ReadLevel(const ContentNode& row, int level, const ContentNode& growth) {
  GadgetDesign design;
  design.record = ReadRecord(row, level);
  design.kind = row.Require("kind").As<GadgetKind>();
  design.effectId = row.Get("effect", 0);

  const auto rate = [&](const char* key) { return growth.Require(key).As<float>(); };
  // Growth is linear, not compound, and is rounded to a tenth: 50 at a rate of 0.1 over 2 steps is
  // 50 * 1.2 = 60. A column that the row lacks counts as 0 and stays 0.
  const auto grown = [&](const char* column, const char* key, int steps) {
    const float value = row.Get(column, 0.f) * (1 + rate(key) * steps);
    return Mathf::Round(value * 10) / 10;
  };
  // These stats grow with the tier that the level requires, whereas times and prices grow with the
  // level's place in its row.
  const auto atTier = [&](const char* column) { return grown(column, "strengthPerTier", design.record.RequiredTier); };

  design.rechargeSeconds = Mathf::Round(grown("recharge", "rechargePerLevel", level));
  design.effectSeconds = Mathf::Round(grown("lasts", "lastsPerLevel", level));
  design.damage = atTier("damage");
  design.hitPoints = atTier("hitPoints");
  design.healAmount = atTier("heal");
  design.areaHeal = atTier("areaHeal");
  // Taken from the damage after its growth and rounding, so damage must be set first.
  design.strength = Mathf::Round(design.damage * rate("shownStrength"));
  design.amount = Mathf::RoundToInt(design.damage * rate("creatureDamage"));

  const float coins = grown("price", "pricePerLevel", level);
  design.price = ItemPrice::Coins(Mathf::RoundToInt(coins));
  // The first level has no level below it to upgrade from, so both its prices are the same.
  design.upgradePrice = level == 0 ? design.price : ItemPrice::Coins(Mathf::RoundToInt(coins * rate("upgradeShare")));
  return design;
}

}  // namespace

const std::vector<GadgetDesign>& GadgetDesign::All() {
  static const std::vector<GadgetDesign> all = [] {
    const ContentNode table = ContentFiles::Load("tables/gadgets.yaml");
    std::vector<GadgetDesign> designs;
    for (const ContentNode& row : TableRows(table.Require("gadgets"))) {
      for (int level = 0; level < std::ssize(row.Require("tiers").Items()); ++level) {
        designs.push_back(ReadLevel(row, level, table.Require("growth")));
      }
    }
    return designs;
  }();
  return all;
}

const GadgetDesign* GadgetDesign::Find(const std::string& tag) {
  const auto found = std::ranges::find_if(All(), [&](const GadgetDesign& design) { return design.record.Tag == tag; });
  return found == All().end() ? nullptr : &*found;
}

}  // namespace quenzo
