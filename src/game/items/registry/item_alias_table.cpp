/*
 * Builds one map from tags to names on first use and hands out the same map from then on. It is
 * filled in three passes: packs get the title in the price table, plain tags stand for themselves,
 * and a chosen set of worn items gets a title made from the tag. A later pass replaces what an
 * earlier one wrote for the same tag.
 */
#include "game/items/registry/item_alias_table.h"

#include "engine/base/content_node.h"
#include "engine/base/text.h"
#include "game/items/registry/item_id_table.h"
#include "game/items/wear/item_category_table.h"
#include "game/items/wear/tiered_item_tags.h"
#include "game/items/wear/wardrobe.h"
#include "game/match/weapons/item_effect_timers.h"

namespace quenzo {
namespace {

using Aliases = OrderedMap<std::string, std::string>;

// "top_hat" is "Top Hat".
std::string TitleOf(const std::string& tag) {
  std::vector<std::string> words = Text::Split(tag, '_', Text::Empty::Remove);
  for (std::string& word : words) {
    word.replace(0, 1, Text::ToUpper(word.substr(0, 1)));
  }
  return Text::Join(words, " ");
}

std::vector<std::string> PlainTags() {
  std::vector<std::string> tags(ItemEffectTimers::effectTagList.begin(), ItemEffectTimers::effectTagList.end());
  for (const auto* items : {&Wardrobe::Items(), &Wardrobe::RetiredItems()}) {
    for (const WearDesign& item : *items) {
      tags.push_back(item.tag);
    }
  }
  // Tier 0 has a unit tag but no upgrade tag, as no upgrade leads to it. With a TierCount of 2,
  // each base gives three unit tags and two upgrade tags.
  for (const char* base : TieredItemTags::kFightingGear) {
    for (int tier = 0; tier <= TieredItemTags::TierCount(); ++tier) {
      tags.push_back(TieredItemTags::UnitTagAtTier(base, tier));
      if (tier > 0) tags.push_back(TieredItemTags::UpgradeTagToTier(base, tier));
    }
  }
  return tags;
}

// The first level of each cape and all of the fourth, the later hats, and the boots and mask that have no levels.
std::vector<std::string> TitledTags() {
  constexpr int kFullyTitledCape = 4;
  constexpr int kFirstTitledHat = 8;
  const auto& chains = ItemCategoryTable::chainsByCategory();
  // Starts from the whole chain at index 4. The loop below adds its first tag again, which only
  // writes the same alias twice.
  std::vector<std::string> tags = At(chains.at(ItemCategory::kCape), kFullyTitledCape);
  for (const ItemCategoryTable::Tags& cape : chains.at(ItemCategory::kCape)) {
    tags.push_back(cape.front());
  }
  // subspan needs at least eight hat chains to exist. Those at indexes 0 to 7 are left out here.
  for (const ItemCategoryTable::Tags& hat : std::span(chains.at(ItemCategory::kHat)).subspan(kFirstTitledHat)) {
    tags.push_back(hat.front());
  }
  // Takes the last chain of boots and of masks, so their position in the category table matters: a
  // chain appended after them would be titled instead.
  tags.push_back(chains.at(ItemCategory::kBoots).back().front());
  tags.push_back(chains.at(ItemCategory::kMask).back().front());
  return tags;
}

Aliases BuildAliases() {
  Aliases aliases;
  const ContentNode prices = ContentFiles::Load(ItemIdTable::kPriceTable);
  for (const auto& [tag, pack] : prices["packs"].Entries()) {
    aliases[tag] = pack.Require("title").Text();
  }
  for (const std::string& tag : PlainTags()) {
    aliases[tag] = tag;
  }
  // Has to follow the plain tags, or a worn item that is in both lists would lose its title.
  for (const std::string& tag : TitledTags()) {
    aliases[tag] = TitleOf(tag);
  }
  return aliases;
}

}  // namespace

const Aliases& ItemAliasTable::aliases() {
  static const Aliases all = BuildAliases();
  return all;
}

}  // namespace quenzo
