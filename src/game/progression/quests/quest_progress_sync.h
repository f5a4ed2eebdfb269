#pragma once

#include <memory>
#include <string>

#include "engine/scene/scene.h"
#include "game/progression/quests/quest_progress.h"

namespace quenzo {

// What the platform's save-game store answers, with the store's own status.
struct QuestSaveGameResult {
  static constexpr int kSuccessStatus = 1;

  bool done = false;
  bool failed = false;
  std::string error;
  int status = 0;
  QuestProgressSet value;
};
using QuestSaveGameTask = std::shared_ptr<QuestSaveGameResult>;

// The quest progress in the platform's save-game store. This build has no such store: its requests never finish.
class QuestSaveGameStore {
 public:
  static constexpr char kRecordName[] = "quest_stage";

  static QuestSaveGameTask Load();
  static QuestSaveGameTask Save(const QuestProgressSet& set);
};

// Keeps the quest book's progress the same on every device of the player: merges it with the copy in the cloud
// store, applies what the cloud knows better, and writes the merge back when the cloud lacks it.
class QuestProgressSync {
 public:
  static constexpr char kCloudKey[] = "quests.progress";
  static constexpr float kRetrySeconds = 30;
  static constexpr int kAttempts = 3;

  static QuestProgressSync& get_Instance();

  void Sync();
  static void SyncWithCloudStore();
  static void SyncDirect();
  static Routine LoadAndMergeRoutine();
  static Routine SaveRoutine();
  static QuestProgressSet LoadLocalSet();
  static void ApplyToBook(const QuestProgressSet& set);
  static void Require(bool condition, const std::string& message);
};

}  // namespace quenzo
