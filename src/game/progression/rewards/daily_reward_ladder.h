#pragma once

#include <optional>
#include <string>
#include <vector>

#include "game/items/rewards/reward_record.h"

namespace quenzo {

// The daily reward: thirty steps, one a day, starting again after the last. The online services set the flag of a
// reward that is due; a claim grants the present step and moves on.
class DailyRewardLadder {
 public:
  static constexpr int kDays = 30;

  static DailyRewardLadder& get_Instance();

  // Of day 1 to 30, from the row of the player's premium kind; 0 outside the table.
  static int GetAmount(int day);
  static int GetAmount(int row, int day);
  static bool IsRewardAvailable();

  void BuildEntries();
  void Claim(int index);
  void ClaimToday() { Claim(dayIndex); }
  int get_DayIndex() const { return dayIndex; }
  bool get_HasDay() const { return dayIndex != -1; }
  bool IsTodayItemReward() const;
  const RewardRecord* GetEntry(int index) const;
  const std::optional<RewardRecord>& get_LastClaimed() const { return lastClaimed; }
  const std::vector<RewardRecord>& get_Entries() const { return entries; }
  // Lets the queue show the ladder's popup again.
  static void RearmPopup();

 private:
  DailyRewardLadder();

  int dayIndex = 0;
  std::vector<RewardRecord> entries;
  std::optional<RewardRecord> lastClaimed;
};

}  // namespace quenzo
