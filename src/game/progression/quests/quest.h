#pragma once

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/enum_names.h"
#include "engine/base/event.h"
#include "engine/base/json.h"
#include "game/progression/quests/quest_progress.h"

namespace quenzo {

// The kinds of quest that the quest file can name; the quest book builds one class for each.
QUENZO_ENUM(QuestKind, None, EnemyKill, OpponentKill, CategoryKill, HeadShotKill, MatchWin, ModeWin, LobbyVisit,
            StoredGain, StoredLevel, PlayerId, Rank, StoredValue, CampaignLists, Jump, CloakedVictimKill,
            AllCategoriesKill, SpecialKill, JetpackKill, LowHealthKill, Wave, PlayTime, StateKills, PlayerMeasure,
            CategoryState, ReturnAfterDays, CollectionCount, ListsLoaded, AllUpgradeKinds, Respawn, PetHatch,
            MountBreak, StoredCounter);

// When a quest is shown in the quest list: 1 always, 2 once a stage is reached, 3 once it has counted.
QUENZO_ENUM(QuestDisplayMode, None, Always, AfterStage, AfterCount);

// What the quest file says of one quest.
class QuestDefinition {
 public:
  static constexpr char kIdKey[] = "id";

  QuestDefinition() = default;
  // A null object logs an error and leaves every property at its default.
  explicit QuestDefinition(const JsonObject* source);

  // The file's text must be a JSON list of objects.
  static std::vector<QuestDefinition> ParseAll(const std::string& text);
  static QuestDefinition FromObject(const JsonValue& element);

  int Id = 0;
  int Order = 0;
  QuestKind Kind = QuestKind::None;
  QuestDisplayMode DisplayMode = QuestDisplayMode::None;
  std::string TitleTerm;
  std::string DescriptionTerm;
  // Cumulative targets, one for each stage; absent when the file's list could not be read.
  std::optional<std::vector<int>> Targets;
  std::string SpriteName;
  // Weapon categories are `ItemCategory` codes and modes the numbers of the game modes.
  std::optional<int> WeaponCategory;
  std::optional<int> Mode;
  std::optional<std::string> CurrencyKey;
  std::optional<int> Rank;
  std::string ValueKey;
  std::optional<std::vector<std::optional<int>>> CategoryList;
  JsonObject Source;
};

// A quest of the quest book. It counts one kind of game fact and completes a stage each time the count reaches the
// next target. Kinds subscribe to their sources in their constructors and leave them in `Dispose`.
class Quest {
 public:
  Quest(const QuestDefinition& definition, QuestRecordPtr record);
  virtual ~Quest() = default;
  Quest(const Quest&) = delete;
  Quest& operator=(const Quest&) = delete;

  const QuestDefinition& get_Definition() const { return definition; }
  QuestProgress& get_Progress() { return progress; }
  const QuestProgress& get_Progress() const { return progress; }

  int get_Id() const { return definition.Id; }
  QuestDisplayMode get_DisplayMode() const { return definition.DisplayMode; }
  int get_Count() const { return progress.get_Count(); }
  int get_Stage() const { return progress.get_Stage(); }
  int get_StageCount() const { return static_cast<int>(Targets().size()); }
  // -1 once every stage is complete.
  int get_CurrentTarget() const;
  int get_LeftInStage() const;
  int get_StageSize() const;
  int get_LeftInTotal() const;
  // Once the last stage is complete.
  bool get_IsCompleted() const;
  int LeftToTarget(int index) const;
  int ReachedStageIndex(int value) const;
  bool CanProgress() const;

  void AddProgress(int amount);
  // Never lowers the stage.
  void SetCount(int value);
  const QuestRecordPtr& GetRecord() { return progress.get_Record(); }
  // Takes the record's stage as it comes.
  void ApplyRecord(QuestRecordPtr record);

  Subscription add_ProgressCondition(std::function<bool()> condition);
  void remove_ProgressCondition(Subscription subscription);

  // (countChanged, stageChanged)
  Event<bool, bool> Changed;

  virtual void Dispose() {}

 protected:
  static bool DefaultCondition();
  // The fixed log line of a quest whose parameter is missing or wrong.
  void LogParameterError(const std::string& parameter) const;

 private:
  const std::vector<int>& Targets() const;
  void AdvanceStages();

  QuestProgress progress;
  std::vector<std::pair<Subscription, std::function<bool()>>> conditions;
  int nextCondition = 0;
  QuestDefinition definition;
};

}  // namespace quenzo
