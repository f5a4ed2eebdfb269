#pragma once

#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/base/date_time.h"
#include "engine/base/event.h"
#include "engine/base/json.h"
#include "engine/base/ordered_map.h"
#include "game/progression/daily/counter_quest.h"
#include "game/progression/quests/quest_mediator.h"

namespace quenzo {

using QuestPtr = std::shared_ptr<TrackedQuest>;
using QuestList = std::vector<QuestPtr>;
// Insertion-ordered, so that the slots keep the order in which they came.
using SlotQuests = OrderedMap<int, QuestList>;
using SharedQuestList = std::shared_ptr<QuestList>;

// The player's daily quests of one quest configuration: those of the current day and those carried over, by slot,
// and the one-time chain quests. It counts game events on the quests that the slots show, and tells its owner, the
// saved lists, when one is complete. DailyQuestBuilder makes its quests, DailyQuestDraws draws them.
class QuestProgressTracker {
 public:
  // The keys of the saved form; the day key is also that of the definitions and configurations.
  static constexpr char kDayKey[] = "day";
  static constexpr char kServerTimeKey[] = "serverTime";
  static constexpr char kSecondsKey[] = "seconds";
  static constexpr char kChainKey[] = "chain";
  static constexpr char kPreviousKey[] = "previous";
  static constexpr char kCurrentKey[] = "current";
  static constexpr char kDateFormat[] = "yyyy-MM-dd HH:mm:ss";
  static constexpr int64_t kShiftSeconds = 172800;

  QuestProgressTracker(const std::string& configurationId, int64_t day, DateTime serverTime,
                       QuestProgressTracker* previous, float secondsValue);
  ~QuestProgressTracker();
  QuestProgressTracker(const QuestProgressTracker&) = delete;
  QuestProgressTracker& operator=(const QuestProgressTracker&) = delete;

  const std::string& get_ConfigurationId() const { return _configurationId; }
  int64_t get_Day() const { return _day; }
  DateTime get_ServerTime() const { return _serverTime; }
  float get_SecondsValue() const { return _secondsValue; }
  bool get_IsDisposed() const { return _disposed; }

  JsonObject ToDictionary() const;
  void FillQuests(const SlotQuests* current, const SlotQuests* previous);
  void RestoreChainQuests(const JsonList* list);
  TrackedQuest* GetShownQuest(int slot) const;
  OrderedMap<int, TrackedQuest*> GetShownQuests() const;
  static std::set<int> GetUsedWeaponCategories(int slot);
  void ShiftDayBack();
  void OnQuestChanged(TrackedQuest* sender, const QuestEventArgs& args);

  // Begins the day `day` with the quests generated for it; the old day's unrewarded quests stay as the previous ones.
  void StartNewDay(int64_t day, const JsonObject* configuration, const SlotQuests* generated);

  // Slots.
  TrackedQuest* GetFirstUnrewardedChainQuest() const;
  QuestList* GetSlotQuests(int slot, bool skipChain);
  QuestList CopySlotQuests(int slot, bool skipChain);
  std::shared_ptr<QuestSlot> GetQuestSlot(int slot);
  std::shared_ptr<QuestSlot> GetFeaturedQuestSlot();
  TrackedQuest* FindQuest(const std::string* id) const;
  TrackedQuest* FindQuest(const std::string& id) const { return FindQuest(&id); }
  TrackedQuest* FindChainQuest(const std::string* id) const;
  bool HasUnrewardedCurrentQuest() const;
  bool HasClaimableQuest() const;
  TrackedQuest* PickRandomCurrentQuest() const;
  int CountSlotEntries() const;

  // Upkeep.
  bool HasUnsavedChanges() const;
  void ClearChangeMarks();
  bool RemoveChainQuest(const std::string* id);
  int RemoveFulfilledChainQuests();
  void Dispose();

  Event<QuestProgressTracker*, const QuestEventArgs&> QuestCompleted;

 private:
  // Event handlers.
  void OnMatchWon(const MatchWonEventArgs& args);
  void OnOpponentKilled(const OpponentKilledEventArgs& args);
  void OnFlagCarrierKilled();
  void OnPlayerAction(const PlayerActionEventArgs& args);
  void OnEnemyKilled(const EnemyKilledEventArgs& args);
  void OnSpareEvent();
  void OnKillStreak();
  void OnWaveStarted(const WaveStartedEventArgs& args);
  void OnLobbyShown();
  void OnSocialInteraction(const SocialInteractionEventArgs& args);

  void Attach(TrackedQuest& quest);
  void Detach(TrackedQuest& quest);
  std::vector<int> KnownSlots(bool currentFirst) const;
  // Those of the two maps, without the chain's.
  std::vector<int> KnownSlotsOfMaps() const;
  std::vector<TrackedQuest*> ReplaceSlotQuests(int slot);

  bool _disposed = false;
  SlotQuests _currentQuests;
  SlotQuests _previousQuests;
  SharedQuestList _chainQuests;
  QuestEventSource* _mediator = nullptr;
  std::string _configurationId;
  DateTime _serverTime;
  float _secondsValue = 0;
  bool _dirty = false;
  int64_t _day = 0;
};

}  // namespace quenzo
