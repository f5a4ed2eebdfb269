#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/enum_names.h"
#include "engine/base/event.h"
#include "engine/base/json.h"
#include "game/core/json/reward_amounts.h"

namespace quenzo {

QUENZO_ENUM(QuestDifficulty, None = 0, Easy = 1, Normal = 2, Hard = 3);

class TrackedQuest;

struct QuestEventArgs {
  TrackedQuest* Quest = nullptr;
};

// A daily or one-time quest that the quest progress tracker hands out: its id, the day and slot it was given for,
// its difficulty and reward, and the three flags that the windows and the tracker's saving read.
class TrackedQuest {
 public:
  // The keys of the saved and downloaded forms.
  static constexpr char kIdKey[] = "id";
  static constexpr char kDayKey[] = "day";
  static constexpr char kSlotKey[] = "slot";
  static constexpr char kRewardKey[] = "reward";
  static constexpr char kShownKey[] = "shown";
  static constexpr char kRewardedKey[] = "rewarded";

  TrackedQuest(std::string id, int64_t day, int slot, QuestDifficulty difficulty, RewardAmounts reward, bool wasShown,
               bool isRewarded);
  virtual ~TrackedQuest() = default;
  TrackedQuest(const TrackedQuest&) = delete;
  TrackedQuest& operator=(const TrackedQuest&) = delete;

  const std::string& get_Id() const { return Id; }
  int64_t get_Day() const { return Day; }
  void set_Day(int64_t day);
  int get_Slot() const { return Slot; }
  QuestDifficulty get_Difficulty() const { return Difficulty; }
  const RewardAmounts& get_Reward() const { return Reward; }
  bool get_IsChanged() const { return IsChanged; }
  bool get_WasShown() const { return WasShown; }
  bool get_IsRewarded() const { return IsRewarded; }
  // 1 or more once complete.
  virtual double get_Progress() const = 0;
  bool get_IsComplete() const { return get_Progress() >= 1.0; }

  void ClearChanged() { IsChanged = false; }
  void MarkRewarded();
  // True only the first time.
  bool MarkShown();
  void RaiseChanged();
  // For the tracker's day shift, which raises nothing.
  void MarkChangedSilently() { IsChanged = true; }

  JsonObject ToDictionary() const;
  std::string ToJson() const;

  Event<TrackedQuest*, const QuestEventArgs&> Changed;

 protected:
  virtual void WriteDetails(JsonObject&) const {}
  virtual void WriteExtra(JsonObject&) const {}

 private:
  std::string Id;
  int64_t Day = 0;
  int Slot = 0;
  QuestDifficulty Difficulty = QuestDifficulty::None;
  RewardAmounts Reward;
  bool IsChanged = false;
  bool WasShown = false;
  bool IsRewarded = false;
};

// What one slot of the quest window shows: its quests, the first being current, and how to replace them.
class QuestSlot {
 public:
  using Source = std::function<std::vector<TrackedQuest*>()>;

  QuestSlot(std::vector<TrackedQuest*> quests, Source replacementSource, bool canFetch);

  TrackedQuest* get_Current() const { return quests.empty() ? nullptr : quests.front(); }
  const std::vector<TrackedQuest*>& get_Quests() const { return quests; }
  bool CanReplace() const;
  void Replace();

 private:
  bool canFetch = false;
  std::vector<TrackedQuest*> quests;
  Source replacementSource;
};

// The ids of the daily and one-time quests, their texts, and the names that quest definitions use.
class QuestCatalog {
 public:
  static constexpr char WinInMode[] = "winInMode";
  static constexpr char KillInMode[] = "killInMode";
  static constexpr char KillFlagCarrier[] = "killFlagCarrier";
  static constexpr char CaptureFlags[] = "captureFlags";
  static constexpr char CapturePoints[] = "capturePoints";
  static constexpr char EnemyKillWithWeaponCategory[] = "killMonstersWithWeapon";
  static constexpr char WinOnMap[] = "winOnMap";
  static constexpr char KillWithWeaponCategory[] = "killWithWeapon";
  static constexpr char HeadShotKill[] = "headShots";
  static constexpr char BlastJumpKill[] = "blastJumpKills";
  static constexpr char MarkedVictimKill[] = "revengeKills";
  static constexpr char SpareEventCount[] = "spareEvents";
  static constexpr char KillStreakCount[] = "killStreaks";
  static constexpr char WaveCount[] = "arenaWaves";
  static constexpr char OfflineEnemyKill[] = "killMonsters";
  // One-time tasks.
  static constexpr char LobbyChainQuestId[] = "openRewardBox";
  static constexpr char LinkRewardId[] = "followLink";
  static constexpr char SocialShareId[] = "shareOnSocial";
  static constexpr char SocialSignInId[] = "signInSocial";
  static constexpr char OnlineRepliesId[] = "addFriend";
  static constexpr char UnreportedTaskId[] = "joinClan";

  static std::string DifficultyName(QuestDifficulty difficulty);
  static bool IsKnownId(const std::string* id);
  static bool IsKnownId(const std::string& id) { return IsKnownId(&id); }
  static std::vector<std::string> get_KnownIds();
  static std::optional<int> ParseWeaponCategory(const std::string& text);
  static std::optional<int> ParseMode(const std::string& text);
  // The description term of an id; empty for an id without one.
  static std::string DescriptionTerm(const std::string& id);
  // The line that the quest window shows for a quest.
  static std::string Describe(const TrackedQuest& quest);

  static constexpr char kFallbackHead[] = "quests.daily.fallback";
  static constexpr char kCountFormat[] = " ({})";
  static constexpr char kParameterFormat[] = ": {}";
};

}  // namespace quenzo
