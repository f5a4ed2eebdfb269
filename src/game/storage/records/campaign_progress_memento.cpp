/*
 * Joins the finds of two campaign records so that neither side's coins, gems or stars get lower.
 * Merge puts both level lists in one record and lets ToDictionary fold entries with the same level
 * key through LevelProgress::Merge. IsBehind then compares one side with the merged result to tell
 * whether that side lacks something.
 */
#include "game/storage/records/campaign_progress_memento.h"

#include <algorithm>

#include "engine/scene/schema.h"

namespace quenzo {

void LevelProgress::Describe(Schema<LevelProgress>& schema) {
  schema.Field("level", &LevelProgress::levelKey)
      .Field("coins", &LevelProgress::coins)
      .Field("gems", &LevelProgress::gems)
      .Field("stars", &LevelProgress::stars);
}

LevelProgress LevelProgress::Merge(const LevelProgress& x, const LevelProgress& y) {
  if (x.levelKey != y.levelKey) throw ArgumentError("only records of one level can be merged");
  // The maximum is taken count by count, so the result may equal neither input: 1 coin and 0 gems
  // with 0 coins and 1 gem give 1 and 1.
  return {x.levelKey, std::max(x.coins, y.coins), std::max(x.gems, y.gems), std::max(x.stars, y.stars)};
}

void CampaignProgressMemento::Describe(Schema<CampaignProgressMemento>& schema) {
  schema.Field("levels", &CampaignProgressMemento::levels);
}

CampaignProgressMemento CampaignProgressMemento::Merge(const CampaignProgressMemento& a,
                                                       const CampaignProgressMemento& b) {
  CampaignProgressMemento both = a;
  // A level known to both sides stands twice in this list until ToDictionary folds it.
  both.levels.insert(both.levels.end(), b.levels.begin(), b.levels.end());
  CampaignProgressMemento merged{.forceCloudWrite = a.forceCloudWrite || b.forceCloudWrite};
  for (const auto& entry : both.ToDictionary()) {
    merged.levels.push_back(entry.second);
  }
  return merged;
}

OrderedMap<std::string, LevelProgress> CampaignProgressMemento::ToDictionary() const {
  OrderedMap<std::string, LevelProgress> byKey;
  for (const LevelProgress& level : levels) {
    // Asked before the subscript below, because that adds the key.
    const bool known = byKey.contains(level.levelKey);
    byKey[level.levelKey] = known ? LevelProgress::Merge(byKey[level.levelKey], level) : level;
  }
  return byKey;
}

// Needs `merged` to contain the key of each level here. Stars are not compared, so more stars
// alone do not make this record behind.
bool CampaignProgressMemento::IsBehind(const CampaignProgressMemento& merged) const {
  const OrderedMap<std::string, LevelProgress> best = merged.ToDictionary();
  return levels.size() < merged.levels.size() || std::ranges::any_of(
                                                     levels,
                                                     [&](const LevelProgress& level) {
                                                       const LevelProgress& other = At(best, level.levelKey);
                                                       return level.coins < other.coins || level.gems < other.gems;
                                                     });
}

}  // namespace quenzo
