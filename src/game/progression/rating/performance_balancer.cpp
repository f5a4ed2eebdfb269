/*
 * Steers a player's damage and defence by recent kills and deaths. Recorded events fill a window
 * of outcomes, whose ratio sets a percentage that a general boost replaces; boosts tied to an item
 * are kept apart and read through their own getters. The mode moves from a protected schedule or a
 * warm-up to balancing, where match ends may hand out a handicap or make an offer due. Changes to
 * the boosts mostly end in SaveState and Apply, which recomputes the factors and sends them to the
 * player. Configuration must be loaded before the saved state, because saved boosts are only kinds
 * looked up in the configured definitions.
 */
#include "game/progression/rating/performance_balancer.h"

#include <array>

#include "engine/base/guard.h"
#include "engine/base/log.h"
#include "engine/scene/scene.h"
#include "game/core/definitions/progress_keys.h"
#include "game/core/definitions/rules/balancer_rules.h"
#include "game/core/definitions/rules/economy_rules.h"
#include "game/core/json/json.h"
#include "game/items/inventory/item_manager.h"
#include "game/items/inventory/personal_discounts.h"
#include "game/match/network/match_time_stats.h"
#include "game/menus/armoury/item_grants.h"
#include "game/progression/levels/player_experience.h"
#include "game/progression/rating/balancing.h"
#include "game/storage/storage.h"

namespace quenzo {

namespace {

// Which of a new player's first kills and deaths are fought under protection, and left out of the ratio.
constexpr std::array kProtectedEvents = {true,  true, true,  true,  false, true,  true,  false, true,
                                         false, true, false, false, true,  false, false, false};
// Bounds the index in SchedulePackBoost. The pack kinds follow one another in BoostKind, so
// GemPack1 plus 7 would already be CoinPack1.
constexpr int kPackCount = 7;

// Times the check intervals and the ends of boosts. Claim windows run on RunClock instead, and
// times from the two clocks must not be compared.
float MatchClock() {
  return MatchTimeStats::get_TotalOnlineSeconds();
}

float RunClock() {
  return MatchTimeStats::get_TotalSeconds();
}

float ClampForRatio(float factor, float ratio) {
  return BalancerRules::Get().BalancedFactor(factor, ratio);
}

}  // namespace

Ref<PerformanceBalancer> PerformanceBalancer::get_Instance() {
  static Ref<PerformanceBalancer> instance;
  if (!instance) {
    const Ref<GameObject> object = GameObject::Create("PerformanceBalancer");
    // Keeps the object through scene changes, so the one instance carries its state from match to
    // match.
    DontDestroyOnLoad(object);
    instance = object->AddComponent<PerformanceBalancer>();
  }
  return instance;
}

void PerformanceBalancer::Awake() {
  refreshIntervalSeconds = EconomyRules::Get().offerSeconds;
  itemSetting = EconomyRules::Get().offerDiscountPercent;
  const std::vector<int>& trial = EconomyRules::Get().trialMatchesByRatio;
  tierLow = trial.at(0);
  tierMid = trial.at(1);
  tierHigh = trial.at(2);
  // The order matters: ReadState drops a saved boost whose kind has no definition, so the
  // definitions have to exist before LoadState runs.
  LoadConfig();
  LoadState();
  Apply();
  ItemGrants::ItemAcquired.Add(this, &PerformanceBalancer::RestartInterval);
}

void PerformanceBalancer::SetEnabledForMatch(bool counts) {
  // Has to follow the assignment, since RemoveExpired does nothing while the match is not enabled.
  enabledThisMatch = counts;
  RemoveExpired();
}

void PerformanceBalancer::RecordKill() {
  RecordOutcome(kKill);
}

// Unlike a kill, a death writes the outcomes at once. Kills recorded before it are written along
// with it, or by the next SaveState.
void PerformanceBalancer::RecordDeath() {
  RecordOutcome(kDeath);
  SaveOutcomes();
}

bool PerformanceBalancer::IsNextEventProtected() const {
  // eventCount is the number of events so far and so the index of the next one. With 4 events
  // behind the player, entry 4 is false and the fifth event counts towards the ratio. The size
  // check comes before the lookup to keep the index in range.
  return mode == Mode::NewPlayer && eventCount < std::ssize(kProtectedEvents) && At(kProtectedEvents, eventCount);
}

void PerformanceBalancer::RecordOutcome(Outcome outcome) {
  if (!enabledThisMatch) return;
  // Asked before eventCount goes up, so that the answer concerns the event being recorded. A
  // protected event still advances the schedule but leaves the ratio alone.
  if (!IsNextEventProtected()) {
    Balancing::PushFront(outcomes, outcome);
    outcomesDirty = true;
  }
  ++eventCount;
  // The schedule has 17 entries, so the 17th event ends it. Warm-up compares the same running
  // count with warmUpEvents: a player who enters it with 12 events behind them leaves it at the
  // next one.
  const bool scheduleOver = mode == Mode::NewPlayer && eventCount >= std::ssize(kProtectedEvents);
  if (scheduleOver || (mode == Mode::WarmUp && eventCount >= warmUpEvents)) {
    // Starting the interval here makes the first periodic check wait a full interval from the
    // beginning of balancing.
    lastIntervalTime = MatchClock();
    mode = Mode::Balancing;
  }
  Apply();
}

void PerformanceBalancer::OnMatchEnded() {
  Balancing::CountMatch(GetRatio(), matchesPlayed, reportFirstMatches);
  if (enabledThisMatch && configLoaded) {
    // Runs before the check because an expiring handicap sets offerDue, which RunPeriodicCheck may
    // turn into a notice at this same match end.
    RemoveExpired();
    if (mode != Mode::NewPlayer && mode != Mode::WarmUp) RunPeriodicCheck();
  }
  SaveState();
  Apply();
}

void PerformanceBalancer::RunPeriodicCheck() {
  const BalancerLevel& level = CurrentLevel();
  const float interval =
      Balancing::ByRatio(level, GetRatio(), level.intervalLow, level.intervalMid, level.intervalHigh);
  // With the last check at 1000 and an interval of 2400, the clock must pass 3400. At the default
  // handicapRatio of 0.8, a ratio of 0.9 then brings a handicap and one of 0.7 makes an offer due.
  if (MatchClock() > lastIntervalTime + interval) {
    lastIntervalTime = MatchClock();
    if (GetRatio() > handicapRatio) {
      AddBoost(BoostKind::Handicap);
    } else {
      offerDue = true;
    }
  }
  // Without a PersonalDiscounts instance the player counts as not exempt. For an exempt player
  // offerDue stays set, so the notice can still follow at a later match end.
  const bool exempt = PersonalDiscounts::Instance && PersonalDiscounts::Instance->balanceExempt();
  if (offerDue && !exempt) offerNoticePending = true;
}

void PerformanceBalancer::OnPlayerDestroyed() {
  RemoveExpired();
  SaveState();
}

void PerformanceBalancer::Apply() {
  // Starting from 1 keeps factors from piling up over repeated calls, and a match that isn't
  // enabled sends plain 1 and 1.
  damageFactor = defenceFactor = 1;
  if (enabledThisMatch) {
    ChooseBoosts();
    ComputeFactors();
  }
  Balancing::SendFactorsToPlayer(damageFactor, defenceFactor);
}

// Picks at most one general and one item boost. The highest group wins its slot, and among equal
// groups the one added first stays, because an equal group is skipped.
void PerformanceBalancer::ChooseBoosts() {
  generalBoost.reset();
  itemBoost.reset();
  for (const ActiveBoost& boost : activeBoosts) {
    std::optional<ActiveBoost>& chosen = boost.itemName.empty() ? generalBoost : itemBoost;
    if (chosen && chosen->definition.group >= boost.definition.group) continue;
    chosen = boost;
    Log::Debug("The boost {} applies", EnumName(boost.definition.kind));
  }
}

void PerformanceBalancer::ComputeFactors() {
  // New players bypass boosts, ratio and clamping: a protected event raises only defence, and an
  // unprotected one leaves both factors at 1.
  if (mode == Mode::NewPlayer) {
    if (!IsNextEventProtected()) return;
    const bool firstLevel = PlayerExperience::Instance && PlayerExperience::Instance->get_CurrentLevel() == 1;
    defenceFactor = firstLevel || ItemGrants::HasNoviceArmour() ? protectedDefence : protectedDefenceLater;
    return;
  }
  const float ratio = GetRatio();
  if (mode == Mode::Balancing) {
    // A percentage of 25 gives 1.25, and one of -50 gives 0.5. A general boost takes the place of
    // this factor and isn't multiplied with it. In warm-up neither applies, and only the clamping
    // below is left.
    const float byRatio = 1 + 0.01f * GetBoostPercent(ratio);
    damageFactor = generalBoost ? generalBoost->definition.damage : byRatio;
    defenceFactor = generalBoost ? generalBoost->definition.defence : byRatio;
  }
  damageFactor = ClampForRatio(damageFactor, ratio);
  defenceFactor = ClampForRatio(defenceFactor, ratio);
}

const BalancerLevel& PerformanceBalancer::CurrentLevel() const {
  return At(levels, Balancing::CurrentLevelIndex(levels.size()));
}

float PerformanceBalancer::GetRatio() const {
  // The window starts out filled with zeros, which are neither kKill nor kDeath and so don't count
  // on either side.
  return Balancing::Ratio(static_cast<int>(std::ranges::count(outcomes, kKill)),
                          static_cast<int>(std::ranges::count(outcomes, kDeath)));
}

int PerformanceBalancer::GetTier() const {
  return Balancing::ByRatio(CurrentLevel(), GetRatio(), tierLow, tierMid, tierHigh);
}

float PerformanceBalancer::GetBoostPercent(float ratio) const {
  const BalancerLevel& level = CurrentLevel();
  // With the default level, a ratio of 0.54 rounds to 0.5 and gives 50 - 0.5 * 50 = 25 percent. A
  // ratio of 1 lies in the neutral band and gives 0, while 3 is clamped to 2 and gives -50. The
  // band's ends are outside it: 0.8 gives 10.
  const float rounded = Mathf::Round(ratio * 10) / 10;
  if (rounded > level.neutralLow && rounded < level.neutralHigh) return 0;
  return level.percentBase - Mathf::Clamp(rounded, level.ratioFloor, level.ratioCeiling) * level.percentSlope;
}

float PerformanceBalancer::GetItemBoostFactor() const {
  // Uses only the boost's damage, and 1 when no item boost is chosen. This factor is not part of
  // what Apply sends.
  return itemBoost ? ClampForRatio(itemBoost->definition.damage, GetRatio()) : 1;
}

bool PerformanceBalancer::IsItemBoostWeapon(const std::string& weaponName) const {
  return itemBoost && itemBoost->itemName == weaponName;
}

void PerformanceBalancer::OnTrainingFinished() {
  // Relies on the numeric order of Mode: only Unset and NewPlayer lie below WarmUp, so a player
  // already balancing isn't set back. eventCount is kept and counts towards the warm-up.
  if (mode < Mode::WarmUp) {
    mode = Mode::WarmUp;
    damageFactor = defenceFactor = 1;
    reportFirstMatches = false;
  }
  SaveState();
}

void PerformanceBalancer::OnItemGranted(const std::string& itemName) {
  // The offer flags and handicaps go first, because AddBoost saves and applies whatever is left.
  offerDue = offerNoticePending = false;
  RemoveHandicaps();
  AddBoost(BoostKind::ItemGranted, itemName);
}

void PerformanceBalancer::OnItemBought(const std::string& itemName) {
  RemoveHandicaps();
  AddBoost(BoostKind::ItemBought, itemName);
}

void PerformanceBalancer::OnTutorialLoadout() {
  EndItemBoost();
  AddBoost(BoostKind::TutorialLoadout);
}

void PerformanceBalancer::EndItemBoost() {
  // Changes only the list. The chosen boosts and the stored state follow at the next Apply and
  // SaveState, which OnTutorialLoadout triggers through AddBoost.
  std::erase_if(activeBoosts, [](const ActiveBoost& boost) { return boost.definition.kind == BoostKind::ItemGranted; });
}

void PerformanceBalancer::SchedulePackBoost(bool firstTable, int index) {
  if (index < 0 || index >= kPackCount) return;
  const int firstKind = static_cast<int>(firstTable ? BoostKind::CoinPack1 : BoostKind::GemPack1);
  const auto found = boostDefinitions.find(static_cast<BoostKind>(firstKind + index));
  if (found == boostDefinitions.end()) return;

  const float until = RunClock() + found->second.claimWindow;
  // Only one pack boost can wait, and the one claimable for longer wins: with one pending until
  // 900, another ending at 800 is dropped.
  if (!pendingBoost || pendingUntil < until) {
    pendingBoost = found->second;
    pendingUntil = until;
  }
  SaveState();
}

void PerformanceBalancer::ClaimPendingBoost() {
  if (!pendingBoost) return;
  // Both pending fields are cleared before AddBoost saves, so a claimed boost can't be stored as
  // still pending. A claim at exactly pendingUntil is too late, and then only the cleared state is
  // saved.
  const BoostKind kind = std::exchange(pendingBoost, std::nullopt)->kind;
  if (std::exchange(pendingUntil, 0.f) > RunClock()) {
    RemoveHandicaps();
    AddBoost(kind);
  } else {
    SaveState();
  }
}

void PerformanceBalancer::RestartInterval() {
  RemoveHandicaps();
  lastIntervalTime = MatchClock();
  SaveState();
  Apply();
}

void PerformanceBalancer::AddBoost(BoostKind kind, const std::string& itemName) {
  const BoostDefinition& definition = At(boostDefinitions, kind);
  // Stores a copy of the definition with its end on the match clock: at 500 seconds, a duration of
  // 600 ends at 1100.
  activeBoosts.push_back({definition, MatchClock() + definition.duration, itemName});
  SaveState();
  Apply();
}

void PerformanceBalancer::RemoveExpired() {
  if (!enabledThisMatch) return;
  std::erase_if(activeBoosts, [this](const ActiveBoost& boost) {
    // A granted item's boost is exempt and stays until EndItemBoost. A handicap that runs out
    // makes an offer due, while one taken off by RemoveHandicaps does not.
    const bool expired = boost.endTime < MatchClock() && boost.definition.kind != BoostKind::ItemGranted;
    if (expired && boost.definition.kind == BoostKind::Handicap) offerDue = true;
    return expired;
  });
}

void PerformanceBalancer::RemoveHandicaps() {
  // Goes by the numbers and not by the kind, so a boost with either factor below 1 is removed.
  // Item boosts sit in their own slot and would not displace a handicap from the general one.
  std::erase_if(activeBoosts,
                [](const ActiveBoost& boost) { return boost.definition.defence < 1 || boost.definition.damage < 1; });
}

}  // namespace quenzo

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
    // Filled by position: group, kind, defence, damage, duration and claim window. The default
    // boosts therefore change damage only and leave defence at 1.
    boosts[kind] = {group, kind, 1, damage, duration, rules.balancerClaimSeconds};
  };
  const auto definePacks = [&](BoostKind first, int group) {
    for (size_t pack = 0; pack < rules.balancerPackSeconds.size(); ++pack) {
      define(static_cast<BoostKind>(static_cast<int>(first) + static_cast<int>(pack)), group, rules.balancerBoostFactor,
             rules.balancerPackSeconds[pack]);
    }
  };
  define(BoostKind::Handicap, -1, rules.balancerHandicapFactor, 0);
  define(BoostKind::TutorialLoadout, -1, rules.balancerLoadoutFactor, rules.balancerLoadoutSeconds);
  define(BoostKind::Event, -1, rules.balancerEventFactor, rules.balancerEventSeconds);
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
    levels.push_back({number("intervalLow"), number("intervalMid"), number("intervalHigh"), number("lowRatio"),
                      number("highRatio"), number("percentSlope"), number("percentBase"), number("neutralLow"),
                      number("neutralHigh"), number("ratioCeiling"), entry["ratioFloor"].ToFloat()});
  }
  return levels;
}

std::map<BoostKind, BoostDefinition> ReadBoosts(const JsonList& entries) {
  std::map<BoostKind, BoostDefinition> boosts;
  for (const JsonValue& entry : entries) {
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
  // Saves the kind and end time but not the factors, so a restored boost takes its numbers from
  // the definitions loaded then.
  JsonObject entry{{"kind", static_cast<int>(boost.definition.kind)}, {"endTime", boost.endTime}};
  if (!boost.itemName.empty()) entry["itemName"] = boost.itemName;
  return entry;
}

}  // namespace

void PerformanceBalancer::LoadConfig() {
  // Once a complete configuration is in, further calls do nothing; until then a call tries again.
  if (configLoaded) return;
  if (const JsonValue section = Balancing::LoadSection(kSection); section.IsObject()) {
    Guard(this, "the balancer's configuration", [&] {
      const std::string missing = ReadConfig(section);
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
  if (levels.empty()) levels.resize(Balancing::kDefaultLevelCount);
  boostDefinitions = DefaultBoosts();
}

void PerformanceBalancer::LoadState() {
  // Set before anything is read, because SaveState does nothing without it and the first-time
  // branch below has to save.
  stateLoaded = true;
  Guard(this, "loading the balancer", [this] {
    ReadState(Json::ParseOrNull(Storage::GetString(kStateKey)));
    const JsonValue saved = Json::ParseOrNull(Storage::GetString(kOutcomesKey));
    if (saved.IsList()) outcomes = Balancing::ToInts(saved);
  });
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
    // Handicap is the first kind, so a missing kind needs its own test or it could pass for a
    // handicap.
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
  // Keeps a save that comes before loading from overwriting the stored state with initial values.
  if (!stateLoaded) return;
  JsonList boosts;
  std::ranges::transform(activeBoosts, std::back_inserter(boosts), &BoostToJson);

  JsonObject saved;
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
  SaveOutcomes();
}

void PerformanceBalancer::SaveOutcomes() {
  // The exchange reads and clears the flag together, so an unchanged window isn't written again.
  if (std::exchange(outcomesDirty, false))
    Storage::SetString(kOutcomesKey, Json::Serialize(JsonValue::ListOf(outcomes)));
}

}  // namespace quenzo
