#pragma once

#include <array>
#include <vector>

namespace quenzo {

struct MatchReward {
  int currency = 0;  // Coins.
  int experience = 0;

  bool operator==(const MatchReward&) const = default;
};

// What a player earns at the end of an online match, from tables/match_rewards.yaml.
class MatchRewardTables {
 public:
  using Column = std::vector<int>;  // By place, best first.

  // One game mode's rewards. A mode whose matches come in three lengths has a column for each; others have one.
  struct ModeTable {
    int minScore = 0;
    std::vector<Column> currency;
    std::vector<Column> experience;
  };

  // Null for a mode that earns nothing. The server's settings may replace `minScore` and the first columns.
  static ModeTable* TableOf(int mode);
  static int FreeForAllMinScore() { return TableOf(0)->minScore; }
  // The least score that earns anything in the mode, for the player as he stands; 0 where the score plays no part.
  static int MinScoreOf(int mode);

  // `place` counts from 0 within the player's own side. A place beyond the table earns nothing.
  static MatchReward GetReward(int mode, int matchMinutes, int place, int score, int captures, bool teamWon);
  static int GetMultiplier(bool forCurrency);
};

}  // namespace quenzo
