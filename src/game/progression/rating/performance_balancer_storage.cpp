/*
 * Reads the balancer's configuration and default boosts, and saves and restores its progress.
 * LoadConfig accepts only a complete section and otherwise falls back to the rules of play for the
 * boosts. LoadState then rebuilds running and pending boosts from their kinds, so it depends on
 * the definitions being in place. Progress and the outcome window have separate keys, and the
 * window is written only after it has changed.
 */
#include "engine/base/guard.h"
#include "engine/base/log.h"
#include "game/core/definitions/progress_keys.h"
#include "game/core/definitions/rules/balancer_rules.h"
#include "game/core/json/json.h"
#include "game/progression/rating/balancing.h"
#include "game/progression/rating/performance_balancer.h"
#include "game/storage/storage.h"

namespace quenzo {

namespace {

using Balancing::Require;

constexpr char kSection[] = "balancer";
constexpr char kOutcomesKey[] = "balancer.outcomes";

// The boosts of the rules of play, for when the settings give none. The higher group wins; a boost for an item granted
// lasts until it is ended. A handicap is only handed out on the settings' schedule, for their seconds: without them
// it weighs only what one saved from then deals.
std::map<BoostKind, BoostDefinition> DefaultBoosts() {
  const BalancerRules& rules = BalancerRules::Get();
  std::map<BoostKind, BoostDefinition> boosts;
  const auto define = [&](BoostKind kind, int group, float damage, float duration) {
    boosts[kind] = {group, kind, 1, damage, duration, rules.balancerClaimSeconds};
  };
  const auto definePacks = [&](BoostKind first, int group) {
    for (size_t pack = 0; pack < rules.balancerPackSeconds.size(); ++pack) {
      // The kind is found by counting on from the first pack, so the third entry for GemPack1
      // defines GemPack3. There must be at most seven entries, as an eighth would run on into the
      // coin packs.
      define(static_cast<BoostKind>(static_cast<int>(first) + static_cast<int>(pack)), group, rules.balancerBoostFactor,
             rules.balancerPackSeconds[pack]);
    }
  };
  // Group -1 is the lowest, so a pack boost in group 3 or 4 displaces a handicap from the general
  // slot. Coin packs in turn outrank gem packs.
  define(BoostKind::Handicap, -1, rules.balancerHandicapFactor, 0);
  define(BoostKind::TutorialLoadout, -1, rules.balancerLoadoutFactor, rules.balancerLoadoutSeconds);
  define(BoostKind::Event, -1, rules.balancerEventFactor, rules.balancerEventSeconds);
  // The duration of 0 has no effect, because RemoveExpired passes over this kind.
  define(BoostKind::ItemGranted, 1, rules.balancerBoostFactor, 0);
  define(BoostKind::ItemBought, 2, rules.balancerBoostFactor, rules.balancerBoughtItemSeconds);
  definePacks(BoostKind::GemPack1, 3);
  definePacks(BoostKind::CoinPack1, 4);
  return boosts;
}

std::vector<BalancerLevel> ReadLevels(const JsonList& entries) {
  std::vector<BalancerLevel> levels;
  for (const JsonValue& entry : entries) {
    const auto number = [&](const char* key) { return Require(entry, key).ToFloat(); };
    // The values go in by position and must follow the order of the members of BalancerLevel. Only
    // ratioFloor is read without Require.
    levels.push_back({number("intervalLow"), number("intervalMid"), number("intervalHigh"), number("lowRatio"),
                      number("highRatio"), number("percentSlope"), number("percentBase"), number("neutralLow"),
                      number("neutralHigh"), number("ratioCeiling"), entry["ratioFloor"].ToFloat()});
  }
  return levels;
}

std::map<BoostKind, BoostDefinition> ReadBoosts(const JsonList& entries) {
  std::map<BoostKind, BoostDefinition> boosts;
  for (const JsonValue& entry : entries) {
    // The configuration names a kind in text, whereas the saved state holds its number. If a kind
    // is listed twice, the later entry replaces the earlier one.
    const BoostKind kind = ParseEnum<BoostKind>(Require(entry, "kind").ToText());
    boosts[kind] = {
        .group = Require(entry, "group").ToInt(),
        .kind = kind,
        .defence = entry.Has("defence") ? entry["defence"].ToFloat() : 1,
        .damage = entry.Has("damage") ? entry["damage"].ToFloat() : 1,
        .duration = Require(entry, "duration").ToFloat(),
        .claimWindow = entry["claimWindow"].ToFloat(),
    };
  }
  return boosts;
}

JsonValue BoostToJson(const ActiveBoost& boost) {
  // The kind is stored as its number, so reordering BoostKind would give saved boosts another
  // meaning.
  JsonObject entry{{"kind", static_cast<int>(boost.definition.kind)}, {"endTime", boost.endTime}};
  if (!boost.itemName.empty()) entry["itemName"] = boost.itemName;
  return entry;
}

}  // namespace

void PerformanceBalancer::LoadConfig() {
  if (configLoaded) return;
  if (const JsonValue section = Balancing::LoadSection(kSection); section.IsObject()) {
    Guard(this, "the balancer's configuration", [&] {
      const std::string missing = ReadConfig(section);
      // Thrown inside the Guard, so configLoaded stays false when a member is missing, and
      // OnMatchEnded then skips the periodic checks.
      if (!missing.empty()) throw KeyNotFound("it lacks " + missing);
      configLoaded = true;
    });
  }
  if (!configLoaded) SetDefaults();
}

// Takes every member that is there, and answers the name of the last one that is not.
std::string PerformanceBalancer::ReadConfig(const JsonValue& section) {
  std::string missing;
  const auto has = [&](const char* key) {
    // Only one name is kept: if bracketLow and boosts are both absent, the answer is "boosts".
    // Reading goes on after a gap, so the members that are present still take effect.
    if (!section.Has(key)) missing = key;
    return section.Has(key);
  };
  if (has("bracketLow")) tierLow = section["bracketLow"].ToInt();
  if (has("bracketMid")) tierMid = section["bracketMid"].ToInt();
  if (has("bracketHigh")) tierHigh = section["bracketHigh"].ToInt();
  if (has("refreshIntervalSeconds")) refreshIntervalSeconds = section["refreshIntervalSeconds"].ToFloat();
  if (has("itemSetting")) itemSetting = section["itemSetting"].ToInt();
  if (has("handicapRatio")) handicapRatio = section["handicapRatio"].ToFloat();
  if (has("protectedDefence")) protectedDefence = section["protectedDefence"].ToFloat();
  if (has("protectedDefenceLater")) protectedDefenceLater = section["protectedDefenceLater"].ToFloat();
  // An empty list counts as missing, since CurrentLevel needs at least one level to pick from.
  if (section["levels"].IsList() && !section["levels"].AsList().empty()) {
    levels = ReadLevels(section["levels"].AsList());
  } else {
    missing = "levels";
  }
  if (has("boosts")) boostDefinitions = ReadBoosts(section["boosts"].AsList());
  return missing;
}

void PerformanceBalancer::SetDefaults() {
  configLoaded = false;
  // Levels that ReadConfig did take are kept, while the boosts are replaced as a whole, including
  // those already read from an incomplete section.
  if (levels.empty()) levels.resize(Balancing::kDefaultLevelCount);
  boostDefinitions = DefaultBoosts();
}

void PerformanceBalancer::LoadState() {
  stateLoaded = true;
  Guard(this, "loading the balancer", [this] {
    ReadState(Json::ParseOrNull(Storage::GetString(kStateKey)));
    const JsonValue saved = Json::ParseOrNull(Storage::GetString(kOutcomesKey));
    if (saved.IsList()) outcomes = Balancing::ToInts(saved);
  });
  // A mode other than Unset means there is saved progress to continue. Otherwise the tutorial flag
  // picks warm-up for a trained player and the protected schedule for a new one, and only the
  // latter has the first matches reported.
  if (mode != Mode::Unset) return;

  const bool trained = Storage::GetInt(ProgressKeys::get_TutorialFinishedKey()) == 1;
  mode = trained ? Mode::WarmUp : Mode::NewPlayer;
  reportFirstMatches = !trained;
  SaveState();
}

void PerformanceBalancer::ReadState(const JsonValue& saved) {
  eventCount = saved["eventCount"].ToInt();
  matchesPlayed = saved["matchesPlayed"].ToInt();
  reportFirstMatches = saved["reportFirstMatches"].ToInt() == 1;
  mode = static_cast<Mode>(saved["state"].ToInt());
  lastIntervalTime = saved["lastIntervalTime"].ToFloat();
  offerDue = saved["offerDue"].ToInt() == 1;
  pendingUntil = saved["pendingUntil"].ToFloat();

  const auto definitionOf = [this](const JsonValue& kind) -> std::optional<BoostDefinition> {
    const auto found = boostDefinitions.find(static_cast<BoostKind>(kind.ToInt()));
    // A kind without a definition gives nothing, so a boost that the present configuration no
    // longer defines is dropped on loading.
    if (kind.IsNull() || found == boostDefinitions.end()) return std::nullopt;
    return found->second;
  };
  pendingBoost = definitionOf(saved["pendingKind"]);
  if (!saved["boosts"].IsList()) return;
  for (const JsonValue& entry : saved["boosts"].AsList()) {
    if (const auto definition = definitionOf(entry["kind"])) {
      activeBoosts.push_back({*definition, entry["endTime"].ToFloat(), entry["itemName"].ToText()});
    }
  }
}

void PerformanceBalancer::SaveState() {
  if (!stateLoaded) return;
  JsonList boosts;
  std::ranges::transform(activeBoosts, std::back_inserter(boosts), &BoostToJson);

  JsonObject saved;
  // Zero, false and empty values are left out, so ReadState has to cope with missing keys. The
  // mode is written in any case, as it tells LoadState that progress exists.
  if (eventCount > 0) saved["eventCount"] = eventCount;
  if (reportFirstMatches) saved["reportFirstMatches"] = 1;
  if (offerDue) saved["offerDue"] = 1;
  if (matchesPlayed > 0) saved["matchesPlayed"] = matchesPlayed;
  if (!boosts.empty()) saved["boosts"] = boosts;
  if (lastIntervalTime > 0) saved["lastIntervalTime"] = lastIntervalTime;
  if (pendingUntil > 0) saved["pendingUntil"] = pendingUntil;
  if (pendingBoost) saved["pendingKind"] = static_cast<int>(pendingBoost->kind);
  saved["state"] = static_cast<int>(mode);
  Storage::SetString(kStateKey, Json::Serialize(saved));
  // Writes the outcomes along with the state, which also stores kills recorded since the last
  // death.
  SaveOutcomes();
}

void PerformanceBalancer::SaveOutcomes() {
  if (std::exchange(outcomesDirty, false))
    Storage::SetString(kOutcomesKey, Json::Serialize(JsonValue::ListOf(outcomes)));
}

}  // namespace quenzo
