#include "game/progression/rating/performance_balancer.h"

#include <array>

#include "engine/scene/scene.h"
#include "game/core/definitions/rules/balancer_rules.h"
#include "game/core/definitions/rules/economy_rules.h"
#include "game/items/inventory/item_manager.h"
#include "game/items/inventory/personal_discounts.h"
#include "game/match/network/match_time_stats.h"
#include "game/menus/armoury/item_grants.h"
#include "game/progression/levels/player_experience.h"
#include "game/progression/rating/balancing.h"

namespace quenzo {

namespace {

// Which of a new player's first kills and deaths are fought under protection, and left out of the ratio.
constexpr std::array kProtectedEvents = {true,  true, true,  true,  false, true,  true,  false, true,
                                         false, true, false, false, true,  false, false, false};
constexpr int kPackCount = 7;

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
  LoadConfig();
  LoadState();
  Apply();
  ItemGrants::ItemAcquired.Add(this, &PerformanceBalancer::RestartInterval);
}

void PerformanceBalancer::SetEnabledForMatch(bool counts) {
  enabledThisMatch = counts;
  RemoveExpired();
}

void PerformanceBalancer::RecordKill() {
  RecordOutcome(kKill);
}

void PerformanceBalancer::RecordDeath() {
  RecordOutcome(kDeath);
  SaveOutcomes();
}

bool PerformanceBalancer::IsNextEventProtected() const {
  return mode == Mode::NewPlayer && eventCount < std::ssize(kProtectedEvents) && At(kProtectedEvents, eventCount);
}

void PerformanceBalancer::RecordOutcome(Outcome outcome) {
  if (!enabledThisMatch) return;
  if (!IsNextEventProtected()) {
    Balancing::PushFront(outcomes, outcome);
    outcomesDirty = true;
  }
  ++eventCount;
  const bool scheduleOver = mode == Mode::NewPlayer && eventCount >= std::ssize(kProtectedEvents);
  if (scheduleOver || (mode == Mode::WarmUp && eventCount >= warmUpEvents)) {
    lastIntervalTime = MatchClock();
    mode = Mode::Balancing;
  }
  Apply();
}

void PerformanceBalancer::OnMatchEnded() {
  Balancing::CountMatch(GetRatio(), matchesPlayed, reportFirstMatches);
  if (enabledThisMatch && configLoaded) {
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
  if (MatchClock() > lastIntervalTime + interval) {
    lastIntervalTime = MatchClock();
    if (GetRatio() > handicapRatio) {
      AddBoost(BoostKind::Handicap);
    } else {
      offerDue = true;
    }
  }
  const bool exempt = PersonalDiscounts::Instance && PersonalDiscounts::Instance->balanceExempt();
  if (offerDue && !exempt) offerNoticePending = true;
}

void PerformanceBalancer::OnPlayerDestroyed() {
  RemoveExpired();
  SaveState();
}

void PerformanceBalancer::Apply() {
  damageFactor = defenceFactor = 1;
  if (enabledThisMatch) {
    ChooseBoosts();
    ComputeFactors();
  }
  Balancing::SendFactorsToPlayer(damageFactor, defenceFactor);
}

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
  if (mode == Mode::NewPlayer) {
    if (!IsNextEventProtected()) return;
    const bool firstLevel = PlayerExperience::Instance && PlayerExperience::Instance->get_CurrentLevel() == 1;
    defenceFactor = firstLevel || ItemGrants::HasNoviceArmour() ? protectedDefence : protectedDefenceLater;
    return;
  }
  const float ratio = GetRatio();
  if (mode == Mode::Balancing) {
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
  return Balancing::Ratio(static_cast<int>(std::ranges::count(outcomes, kKill)),
                          static_cast<int>(std::ranges::count(outcomes, kDeath)));
}

int PerformanceBalancer::GetTier() const {
  return Balancing::ByRatio(CurrentLevel(), GetRatio(), tierLow, tierMid, tierHigh);
}

float PerformanceBalancer::GetBoostPercent(float ratio) const {
  const BalancerLevel& level = CurrentLevel();
  const float rounded = Mathf::Round(ratio * 10) / 10;
  if (rounded > level.neutralLow && rounded < level.neutralHigh) return 0;
  return level.percentBase - Mathf::Clamp(rounded, level.ratioFloor, level.ratioCeiling) * level.percentSlope;
}

float PerformanceBalancer::GetItemBoostFactor() const {
  return itemBoost ? ClampForRatio(itemBoost->definition.damage, GetRatio()) : 1;
}

bool PerformanceBalancer::IsItemBoostWeapon(const std::string& weaponName) const {
  return itemBoost && itemBoost->itemName == weaponName;
}

void PerformanceBalancer::OnTrainingFinished() {
  if (mode < Mode::WarmUp) {
    mode = Mode::WarmUp;
    damageFactor = defenceFactor = 1;
    reportFirstMatches = false;
  }
  SaveState();
}

void PerformanceBalancer::OnItemGranted(const std::string& itemName) {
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
  std::erase_if(activeBoosts, [](const ActiveBoost& boost) { return boost.definition.kind == BoostKind::ItemGranted; });
}

void PerformanceBalancer::SchedulePackBoost(bool firstTable, int index) {
  if (index < 0 || index >= kPackCount) return;
  const int firstKind = static_cast<int>(firstTable ? BoostKind::CoinPack1 : BoostKind::GemPack1);
  const auto found = boostDefinitions.find(static_cast<BoostKind>(firstKind + index));
  if (found == boostDefinitions.end()) return;

  const float until = RunClock() + found->second.claimWindow;
  if (!pendingBoost || pendingUntil < until) {
    pendingBoost = found->second;
    pendingUntil = until;
  }
  SaveState();
}

void PerformanceBalancer::ClaimPendingBoost() {
  if (!pendingBoost) return;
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
  activeBoosts.push_back({definition, MatchClock() + definition.duration, itemName});
  SaveState();
  Apply();
}

void PerformanceBalancer::RemoveExpired() {
  if (!enabledThisMatch) return;
  std::erase_if(activeBoosts, [this](const ActiveBoost& boost) {
    const bool expired = boost.endTime < MatchClock() && boost.definition.kind != BoostKind::ItemGranted;
    if (expired && boost.definition.kind == BoostKind::Handicap) offerDue = true;
    return expired;
  });
}

void PerformanceBalancer::RemoveHandicaps() {
  std::erase_if(activeBoosts,
                [](const ActiveBoost& boost) { return boost.definition.defence < 1 || boost.definition.damage < 1; });
}

}  // namespace quenzo
