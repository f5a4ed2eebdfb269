/*
 * Works out the coins and experience that a finished match pays. The tables are read from the
 * content file on first use and then kept for the whole run. GetReward first checks that the mode
 * has a table and that the player has earned anything, then picks a column by match length and a
 * row by place, and last multiplies by the factor from events and the premium account. Coins and
 * experience go through the same steps but may differ in row and factor.
 */
#include "game/items/tables/match_reward_tables.h"

#include <map>

#include "engine/base/content_node.h"
#include "game/core/definitions/online_tuning.h"
#include "game/core/definitions/rules/scoring_rules.h"
#include "game/online/config/remote_config.h"
#include "game/online/config/remote_settings.h"
#include "game/progression/levels/player_experience.h"
#include "game/progression/premium/premium_account.h"
#include "protocol/game_modes.h"

namespace quenzo {
namespace {

using Columns = std::vector<MatchRewardTables::Column>;

// In a team table the losers' rows start here when they are kept apart: the loser in place 2 reads
// row 7.
constexpr int kFirstLoserRow = 5;

std::map<int, MatchRewardTables::ModeTable> ReadTables() {
  std::map<int, MatchRewardTables::ModeTable> tables;
  const ContentNode file = ContentFiles::Load("tables/match_rewards.yaml");
  for (const ContentNode& row : file.Require("modes").Items()) {
    tables[row.Require("mode").As<int>()] = {row.Get("minScore", 0), row.Require("currency").As<Columns>(),
                                             row.Require("experience").As<Columns>()};
  }
  return tables;
}

int Entry(const Columns& columns, int matchMinutes, int row) {
  // Columns run by length: 5 minutes is the second, 7 the third, and any other length the first. A
  // mode with a single column uses it for every length.
  const int byLength = matchMinutes == 7 ? 2 : matchMinutes == 5 ? 1 : 0;
  const MatchRewardTables::Column& column = At(columns, columns.size() > 1 ? byLength : 0);
  // A short column is no error: the places it leaves out earn 0.
  return row >= 0 && row < std::ssize(column) ? column[row] : 0;
}

int RowOf(int mode, int place, bool teamWon) {
  const bool teams = GameMode::IsTeamMode(mode);
  const bool losersApart = OnlineTuning::ServerBalanceVariant == RemoteSettings::kTestGroup;
  // Without the test group's setting, losers read the same rows as winners.
  return teams && losersApart && !teamWon ? place + kFirstLoserRow : place;
}

// A player's first team fights are easy to earn from, and pay a winner's experience.
bool IsBeginner(int mode) {
  return mode == GameMode::kTeamFight && PlayerExperience::Instance &&
         PlayerExperience::Instance->get_CurrentLevel() < ScoringRules::Get().beginnerBelowLevel;
}

// Co-op and last player standing take no part in the server's events.
int FactorOf(int mode, bool forCurrency) {
  if (mode != GameMode::kCoop && mode != GameMode::kLastStanding) return MatchRewardTables::GetMultiplier(forCurrency);
  const Ref<PremiumAccount> premium = PremiumAccount::get_Instance();
  return premium ? premium->get_RewardFactor() : 1;
}

}  // namespace

MatchRewardTables::ModeTable* MatchRewardTables::TableOf(int mode) {
  // The pointer handed out leads into this one copy, so a change made through it holds for every
  // later reward.
  static std::map<int, ModeTable> tables = ReadTables();
  const auto found = tables.find(mode);
  return found == tables.end() ? nullptr : &found->second;
}

int MatchRewardTables::MinScoreOf(int mode) {
  const ModeTable* table = TableOf(mode);
  if (!table || mode == GameMode::kLastStanding) return 0;
  return IsBeginner(mode) ? ScoringRules::Get().beginnerLeastScore : table->minScore;
}

MatchReward MatchRewardTables::GetReward(int mode, int matchMinutes, int place, int score, int captures, bool teamWon) {
  const ModeTable* table = TableOf(mode);
  if (!table) return {};

  const bool beginner = IsBeginner(mode);
  // Last player standing pays for winning and ignores the score; elsewhere the least score
  // decides.
  const bool earns = mode == GameMode::kLastStanding ? teamWon : score >= MinScoreOf(mode);
  if (!earns) return {};

  // Last player standing has no places to rank, so the number of captures picks the row.
  const int row = mode == GameMode::kLastStanding ? captures : RowOf(mode, place, teamWon);
  // A beginner's coins still follow his place; only his experience is read from row 0.
  return {Entry(table->currency, matchMinutes, row) * FactorOf(mode, true),
          Entry(table->experience, matchMinutes, beginner ? 0 : row) * FactorOf(mode, false)};
}

int MatchRewardTables::GetMultiplier(bool forCurrency) {
  const Ref<PremiumAccount> premium = PremiumAccount::get_Instance();
  const int premiumFactor = premium ? premium->get_MatchRewardFactor() : 1;
  const Ref<RemoteConfig> config = RemoteConfig::Instance;
  if (!config || !config->get_IsMultiplierActive()) return premiumFactor;

  // An event and a premium account add up; they do not multiply.
  const int eventFactor = forCurrency ? config->get_CurrencyMultiplier() : config->get_ExperienceMultiplier();
  // With an event of 2 and a premium factor of 3 the result is 5. A premium factor of 1 means no
  // bonus and is left out, so the event alone gives 2.
  return premiumFactor > 1 ? eventFactor + premiumFactor : eventFactor;
}

}  // namespace quenzo
