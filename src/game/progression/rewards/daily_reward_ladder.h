#pragma once

#include <optional>
#include <string>
#include <vector>

namespace quenzo {

// One step of the daily ladder.
struct DailyRewardEntry {
  // 0 coins, 1 gems, 2 to 6 a gadget of TieredItemTags, 7 the item `itemTag`.
  int kind = 0;
  int amount = 0;
  std::string iconName;
  std::string itemTag;
};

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
  const DailyRewardEntry* GetEntry(int index) const;
  const std::optional<DailyRewardEntry>& get_LastClaimed() const { return lastClaimed; }
  const std::vector<DailyRewardEntry>& get_Entries() const { return entries; }
  // Lets the queue show the ladder's popup again.
  static void RearmPopup();

 private:
  DailyRewardLadder();

  int dayIndex = 0;
  std::vector<DailyRewardEntry> entries;
  std::optional<DailyRewardEntry> lastClaimed;
};

}  // namespace quenzo
