#pragma once

#include <memory>
#include <string>
#include <utility>

#include "engine/base/json.h"
#include "engine/scene/scene.h"

namespace quenzo {

class QuestProgressTracker;
class TrackedQuest;
struct QuestEventArgs;

// Owns the player's daily quests: keeps the quest progress tracker in the key-value store, asks the game server now
// and then which quest configuration is current, builds the day's quests from it, and takes in the list of chain
// quests. It saves on pause and after each completed quest.
class SavedLists : public ScriptBehaviour {
 public:
  static void Describe(Schema<SavedLists>& schema);

  static constexpr char kProgressKey[] = "quests.daily";
  static constexpr char kEnabledKey[] = "quests.dailyEnabled";
  // Stored in place of a tracker that holds no quests; it reads back as none.
  static constexpr char kEmptyPlaceholder[] = "{}";
  static constexpr char kVersionKey[] = "version";
  static constexpr char kChainListKey[] = "chain";
  static constexpr char kObjectName[] = "SavedLists";
  static constexpr int kConfigurationFormatNumber = 28;
  static constexpr float kRefreshSeconds = 600;

  // Makes the instance early; start-up calls it once.
  static void Initialize();
  static Ref<SavedLists> get_Instance();
  // Saves the tracker when it has unsaved changes; errors are logged.
  static void SaveIfChanged();
  static void SaveTracker(QuestProgressTracker* tracker);
  static std::unique_ptr<QuestProgressTracker> LoadTracker();
  static std::string FormatConfigurationId(int version);

  QuestProgressTracker* get_Holder() const { return tracker.get(); }
  bool get_Enabled() const { return enabled; }
  void set_Enabled(bool enable);
  // Moves the quests' day back by one, as a debug step.
  void RefreshTracker();
  void RestartRefresh();

  // The tracker replaced or updated, a chain list taken in, the service switched.
  Event<> ListChanged;
  // A quest completed, after saving: the quest.
  Event<TrackedQuest*> Loaded;

 private:
  void Start() override;
  void OnApplicationPause(bool paused) override;
  void OnDestroy() override;
  void StartService();
  void OnTrackerChanged(QuestProgressTracker* sender, const QuestEventArgs& args);
  void InstallTracker(std::unique_ptr<QuestProgressTracker> fresh);
  Routine RefreshLoop(bool resume);
  Routine CheckLoop();
  Routine RefreshRoutine(bool resume);
  Routine CheckRoutine();

  bool enabled = true;
  std::unique_ptr<QuestProgressTracker> tracker;
};

}  // namespace quenzo
