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
#include "engine/base/random.h"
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
// saved lists, when one is complete.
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
  // The keys of a definition's parameters.
  static constexpr char kAllowedModesKey[] = "modes";
  static constexpr char kAllowedMapsKey[] = "maps";
  static constexpr char kAllowedCategoriesKey[] = "weaponCategories";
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

  // Building (tracker_building.cpp).
  static void BuildQuests(const JsonObject* source, std::optional<int64_t> day, const std::vector<int>* difficulties,
                          SlotQuests* target);
  static OrderedMap<int, std::vector<JsonObject>> ParseSlotLists(const JsonObject& saved);
  static SlotQuests BuildQuestsBySlot(const JsonObject* source, std::optional<int64_t> day,
                                      const std::vector<int>& difficulties);
  static SlotQuests ParseSavedQuests(const JsonObject* saved);
  static SlotQuests GenerateQuests(const JsonObject* configuration, int64_t day, const std::vector<int>* difficulties);
  static void ClearQuestLists(SlotQuests* map);
  void StartNewDay(int64_t day, const JsonObject* configuration, const SlotQuests* generated);

  // Random choice (tracker_random.cpp).
  static OrderedMap<int, std::vector<JsonObject>> ChooseDefinitionsAtRandom(JsonObject& definitions,
                                                                            const std::vector<int>& difficulties,
                                                                            const SlotQuests* earlierQuests);
  static std::optional<int> PickGameMode(const JsonObject* definition, bool fromDefinition, const std::string& questId);
  static std::string PickMapName(const JsonObject* definition, bool fromDefinition);
  static std::optional<int> PickWeaponCategory(const JsonObject* definition, bool fromDefinition,
                                               const std::set<int>* usedCategories);
  static const std::vector<std::string>& GetCandidateMapNames();
  static const std::vector<int>& GetUnlockedGameModes();
  // The sequence of the daily quests' draws, seeded from the clock by each new tracker. It is kept apart from the
  // engine's shared one, so that a seed given to the game from outside still decides everything else.
  static RandomGenerator& Draws();

  // Slots (tracker_slots.cpp).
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

  // Upkeep (tracker_upkeep.cpp).
  bool HasUnsavedChanges() const;
  void ClearChangeMarks();
  bool RemoveChainQuest(const std::string* id);
  int RemoveFulfilledChainQuests();
  void Dispose();

  Event<QuestProgressTracker*, const QuestEventArgs&> QuestCompleted;

 private:
  // Event handlers (tracker_handlers.cpp).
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
