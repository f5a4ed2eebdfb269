#pragma once

#include <memory>
#include <string>
#include <vector>

#include "game/core/generic/observable_list.h"
#include "game/core/generic/singleton_behaviour.h"
#include "game/progression/quests/quest.h"

namespace quenzo {

struct SceneLoadArgs;

// A step-by-step job of a quest kind, stepped once a frame until it ends.
class QuestRoutine {
 public:
  virtual ~QuestRoutine() = default;
  // False once it has ended.
  virtual bool MoveNext() = 0;
};

class QuestRoutineRunner {
 public:
  void Register(const std::shared_ptr<QuestRoutine>& routine);
  void Unregister(const std::shared_ptr<QuestRoutine>& routine);
  // Steps each routine once; one registered meanwhile waits for the next pass.
  void Tick();
  int get_Count() const { return static_cast<int>(running.size()); }

 private:
  std::vector<std::shared_ptr<QuestRoutine>> running;
  std::vector<std::shared_ptr<QuestRoutine>> finished;
};

// Every quest of the built-in quest file, with the player's progress. It loads once and lives until the game ends,
// saving progress on pause and before every scene load.
class QuestBook : public SingletonBehaviour<QuestBook> {
 public:
  static constexpr char kQuestFile[] = "progression/quests/quests";
  static constexpr char kProgressKey[] = "quests.progress";

  static QuestRoutineRunner& get_Runner() { return runner; }

  bool get_IsLoaded() const { return isLoaded; }
  ObservableList<Quest*>& get_Shown() { return shown; }
  const std::vector<std::unique_ptr<Quest>>& get_Quests() const { return quests; }

  static std::vector<QuestRecordPtr> LoadStoredRecords();
  // Null for a kind without a class.
  static std::unique_ptr<Quest> CreateQuest(const QuestDefinition& definition, QuestRecordPtr record);
  // Those that the quest list shows, by display mode, order and id.
  std::vector<Quest*> GetShownInOrder() const;
  void OnQuestChanged(Quest* quest, bool stageChanged);
  void ApplyRecord(const QuestRecordPtr& record);
  void Save();
  void OnBeforeSceneLoad(const SceneLoadArgs& args);

 private:
  void Awake() override;
  void Update() override { runner.Tick(); }
  void OnApplicationPause(bool paused) override;
  void OnDestroy() override;

  std::vector<std::unique_ptr<Quest>> quests;
  ObservableList<Quest*> shown;
  bool isLoaded = false;

  static inline QuestRoutineRunner runner;
};

class QuestAnalytics {
 public:
  static constexpr char kEventName[] = "quest_stage";
  static constexpr char kParameterKey[] = "quest";
  // Stages 1 to 3 only.
  static void LogStageReached(int questId, int stage);
};

// Runs its action the first time it is invoked, and never again.
class OneShotAction {
 public:
  explicit OneShotAction(std::function<void()> action) : action(std::move(action)) {}
  void Invoke() {
    if (!action) return;
    auto once = std::move(action);
    action = nullptr;
    once();
  }

 private:
  std::function<void()> action;
};

// How the offers service fails a request.
class OfferRequestException : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace quenzo
