/*
 * Builds one DefinitionRecord for each stage of each family in the pets table, and works out the
 * pets' design figures. The records are made on the first call and kept until the program ends, so
 * pointers from Find stay valid. Stats are not part of them: Designs reads the table's stats anew
 * on each call and combines them with each record's rarity and stage.
 */
#include "game/items/pets/definition_table.h"

#include "engine/base/mathf.h"
#include "engine/scene/content_template.h"

namespace quenzo {
namespace {

ContentNode Table() {
  return ContentFiles::Load("tables/pets.yaml");
}

// A column that is one value for all stages, or a list of one for each.
template <class T>
T AtStage(const ContentNode& column, int stage) {
  // With a list of 3, 5, 0, stage 1 gets 5; with a plain 3, each stage gets 3. A list needs an
  // entry for every stage.
  return (column.IsList() ? column[stage] : column).As<T>();
}

void ReadDistances(const ContentNode& row, DefinitionRecord& record) {
  record.AttackEnterDistance = row.Require("attackEnterDistance").As<float>();
  record.AttackLeaveDistance = row.Require("attackLeaveDistance").As<float>();
  record.FollowDistance = row.Require("follow").As<float>();
  record.LeashDistance = row.Require("leashDistance").As<float>();
  record.SightRange = row.Require("sightRange").As<float>();
  record.DefendRadius = row.Require("defendRadius").As<float>();
  record.ReachCheckDistance = row.Require("reachCheckDistance").As<float>();
}

// The effect is read by position (kind, ticks, interval, factor) and is the same for all stages,
// while the critical hits may vary by stage. The record's Stage must therefore be set before this
// call.
void ReadHits(const ContentNode& row, DefinitionRecord& record) {
  const ContentNode& effect = row.Require("effect");
  record.EffectKind = effect[0].As<StatusHitKind>();
  record.EffectTicks = effect[1].As<int>();
  record.EffectInterval = effect[2].As<float>();
  record.EffectFactor = effect[3].As<float>();
  record.AppliesEffect = record.EffectKind != StatusHitKind::None;
  record.CritChance = AtStage<int>(row.Require("critChance"), record.Stage);
  record.CritMultiplier = AtStage<float>(row.Require("critMultiplier"), record.Stage);
}

DefinitionRecord ReadStage(const ContentNode& row, int stage) {
  DefinitionRecord record;
  record.FamilyKey = row.Require("id").Text();
  record.Stage = stage;
  // Family "fox" at stage 1 becomes "pet_fox_1", the key by which Find looks it up.
  record.Id = fmt::format("{}{}_{}", DefinitionRecord::kIdPrefix, record.FamilyKey, stage);
  record.NameTerm = "pet." + record.FamilyKey;
  record.DisplayedStats = {CatalogueStat::DisplayStat, CatalogueStat::MaxHealth, CatalogueStat::MoveSpeed,
                           CatalogueStat::ReviveDelay};
  record.Features = {row.Require("feature").As<int>()};
  record.SpawnPointKind = row.Get("flies", false) ? 1 : 0;
  record.RarityGroup = row.Require("rarity").As<int>();
  record.RequiredTier = AtStage<int>(row.Require("requiredTiers"), stage);
  record.CopiesToEvolve = AtStage<int>(row.Require("copies"), stage);
  record.PreviewPosition = row.Require("at").As<Vector3>();
  record.PreviewRotation = row.Require("facing").As<Vector3>();
  ReadDistances(row, record);
  ReadHits(row, record);
  return record;
}

// Each figure starts from its rarity group's base and grows by a fixed share of that base per
// stage, rounded to one decimal. A base of 9 with growth 0.12 gives 9 * 1.24 = 11.16 at stage 2,
// so 11.2. A stat without a growth entry stays the same at all stages.
PetDesign DesignOf(const DefinitionRecord& record, const ContentNode& stats) {
  const auto grown = [&](const char* key) {
    const float value = stats.Require(key)[record.RarityGroup].As<float>();
    return Mathf::Round(value * (1 + stats["growth"].Get(key, 0.f) * record.Stage) * 10) / 10;
  };
  // Uses the damage as already rounded, so that the shown strength agrees with it: 11.2 at a
  // factor of 10 shows 112.
  const int strength = Mathf::RoundToInt(grown("damage") * stats.Require("shownStrength").As<float>());
  return {
      .id = record.Id,
      .maxHealth = Mathf::Round(grown("health")),
      .attackDamage = grown("damage"),
      .creatureDamage = strength,
      .displayStat = strength,
      .moveSpeed = grown("speed"),
      .reviveDelay = Mathf::Round(grown("reviveDelay")),
      .surplusCopyReward = Mathf::RoundToInt(grown("surplusCoins")),
      .price = ItemPrice::Coins(Mathf::RoundToInt(grown("price"))),
  };
}

}  // namespace

const OrderedMap<std::string, DefinitionRecord>& DefinitionTable::get_Records() {
  static const auto records = [] {
    const ContentNode table = Table();
    OrderedMap<std::string, DefinitionRecord> all;
    for (const ContentNode& family : TableRows(table.Require("families"))) {
      const ContentNode row = MergeContent(table.Require("common"), family);
      // The length of "copies" sets the number of stages, so this column has to be a list: three
      // entries make stages 0 to 2. The last stage needs an entry too, though no stage follows it.
      for (int stage = 0; stage < std::ssize(row.Require("copies").Items()); ++stage) {
        const DefinitionRecord record = ReadStage(row, stage);
        all.emplace(record.Id, record);
      }
    }
    return all;
  }();
  return records;
}

// Takes full stage ids; a family key finds nothing.
const DefinitionRecord* DefinitionTable::Find(const std::string& id) {
  const auto found = get_Records().find(id);
  return found == get_Records().end() ? nullptr : &found->second;
}

std::vector<PetDesign> DefinitionTable::Designs() {
  const ContentNode stats = Table().Require("stats");
  std::vector<PetDesign> designs;
  for (const auto& [id, record] : get_Records()) {
    designs.push_back(DesignOf(record, stats));
  }
  return designs;
}

// Holds family keys, not stage ids, as the collection compares them with the families of its
// entries. Read once, then kept.
const std::vector<std::string>& DefinitionTable::DisplayOrder() {
  static const auto order = Table().Require("displayOrder").As<std::vector<std::string>>();
  return order;
}

}  // namespace quenzo
