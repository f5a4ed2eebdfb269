/*
 * Merges the player's quest records with a remote copy and writes the result to whichever side
 * differs from it. `Sync` picks the path: iOS reads and writes the cloud key-value store in one
 * synchronous call, while the main Android store starts a coroutine that loads, merges and then
 * saves across frames. The class keeps no state between calls, so each pass starts from the
 * records in local storage. On the coroutine path the merge must reach the quest book before the
 * save starts, because the save reads the local records again.
 */
#include "game/progression/quests/quest_progress_sync.h"

#include <stdexcept>

#include "engine/base/log.h"
#include "engine/device/cloud_key_value_store.h"
#include "game/core/flow/coroutine_host.h"
#include "game/core/json/json.h"
#include "game/core/platform/build_edition.h"
#include "game/core/platform/platform_info.h"
#include "game/core/platform/store_edition.h"
#include "game/core/timing/timed_log_scope.h"
#include "game/progression/quests/quest_book.h"
#include "game/storage/storage.h"

namespace quenzo {

namespace {

// Skips null entries, so the logged list can be shorter than the set.
std::string IdsOf(const QuestProgressSet& set) {
  JsonList ids;
  for (const QuestRecordPtr& record : set.get_Records()) {
    if (record) ids.emplace_back(record->id);
  }
  return Json::Serialize(JsonValue(std::move(ids)));
}

// Waits until the task is done; false once it failed or did not succeed.
bool Succeeded(const QuestSaveGameTask& task) {
  // Nothing here waits, so the caller must have seen `done` turn true first. A failure is tested
  // before the status because it comes with its own error text.
  if (task->failed) {
    Log::Warning("QuestProgressSync: the save-game store failed: {}", task->error);
    return false;
  }
  if (task->status != QuestSaveGameResult::kSuccessStatus) {
    Log::Warning("QuestProgressSync: the save-game store answered {}", task->status);
    return false;
  }
  return true;
}

}  // namespace

QuestSaveGameTask QuestSaveGameStore::Load() {
  TimedLogScope scope("QuestSaveGameStore: loading", BuildEdition::get_IsTestBuild());
  return std::make_shared<QuestSaveGameResult>();
}

QuestSaveGameTask QuestSaveGameStore::Save(const QuestProgressSet& set) {
  TimedLogScope scope(fmt::format("QuestSaveGameStore: saving {} records", set.get_Records().size()),
                      BuildEdition::get_IsTestBuild());
  return std::make_shared<QuestSaveGameResult>();
}

QuestProgressSync& QuestProgressSync::get_Instance() {
  static QuestProgressSync instance;
  return instance;
}

void QuestProgressSync::Sync() {
  const int platform = PlatformInfo::get_Platform();
  // Android returns from this branch whatever the edition, so an edition other than these two
  // syncs nothing.
  if (platform == PlatformInfo::kAndroid) {
    const StoreEdition edition = BuildEdition::get_StoreEdition();
    if (edition == StoreEdition::MainAndroidStore) {
      CoroutineHost::get_Instance()->StartCoroutine(LoadAndMergeRoutine());
    } else if (edition == StoreEdition::RegionalAndroidStore) {
      SyncDirect();
    }
    return;
  }
  if (platform == PlatformInfo::kIos) SyncWithCloudStore();
}

void QuestProgressSync::SyncWithCloudStore() {
  // The platform is tested again because this method is public and can be called without passing
  // through `Sync`.
  if (PlatformInfo::get_Platform() != PlatformInfo::kIos || !Storage::get_CloudSyncEnabled()) return;
  try {
    // A missing key becomes an empty set here, which keeps empty text away from `Parse`.
    const std::string cloudText = CloudKeyValueStore::HasKey(kCloudKey) ? CloudKeyValueStore::GetString(kCloudKey) : "";
    const QuestProgressSet cloud = cloudText.empty() ? QuestProgressSet() : QuestProgressSet::Parse(cloudText);
    const QuestProgressSet local = LoadLocalSet();
    const QuestProgressSet merged = QuestProgressRecord::MergeSets(local, cloud);
    // The book is touched only when the merge brings something the local records lack or hold
    // differently.
    if (!local.Equals(&merged)) ApplyToBook(merged);
    // An equal cloud copy needs no upload, unless the set read from it asks to be saved again.
    if (cloud.Equals(&merged) && !cloud.get_SaveRequested()) return;
    CloudKeyValueStore::SetString(kCloudKey, QuestProgressSet::ToJson(&merged));
  } catch (const std::exception& error) {
    // An exception from parsing or merging lands here before either side has been written, so the
    // book and the cloud copy both stay as they were.
    Log::Error("The quest progress could not be synchronised: {}", error.what());
  }
}

void QuestProgressSync::SyncDirect() {
  TimedLogScope scope("QuestProgressSync", BuildEdition::get_IsTestBuild());
}

Routine QuestProgressSync::LoadAndMergeRoutine() {
  TimedLogScope scope("QuestProgressSync: merging with the save game", BuildEdition::get_IsTestBuild());
  // Three loads at most, with a wait after each one that did not succeed. The first success ends
  // the routine, whatever becomes of the save that follows it.
  for (int attempt = 0; attempt < kAttempts; ++attempt) {
    const QuestSaveGameTask task = QuestSaveGameStore::Load();
    while (!task->done)
      co_await NextFrame();
    if (Succeeded(task)) {
      // Read after the load has finished, so that progress stored during the wait takes part in
      // the merge.
      const QuestProgressSet local = LoadLocalSet();
      const QuestProgressSet merged = QuestProgressRecord::MergeSets(local, task->value);
      if (BuildEdition::get_IsTestBuild()) {
        Log::Info("QuestProgressSync: local {}", IdsOf(local));
        Log::Info("QuestProgressSync: loaded {}", IdsOf(task->value));
        Log::Info("QuestProgressSync: merged {}", IdsOf(merged));
      }
      if (!local.Equals(&merged)) ApplyToBook(merged);
      if (task->value.Equals(&merged) && !task->value.get_SaveRequested()) co_return;
      co_await SaveRoutine();
      co_return;
    }
    // Each retry waits its own half minute.
    co_await WaitForSecondsRealtime(kRetrySeconds);
  }
}

Routine QuestProgressSync::SaveRoutine() {
  TimedLogScope scope("QuestProgressSync: saving the save game", BuildEdition::get_IsTestBuild());
  for (int attempt = 0; attempt < kAttempts; ++attempt) {
    // The local records are read anew for each attempt. They hold the merge that `ApplyToBook` has
    // just stored, and a retry also picks up progress stored during the half minute before it.
    const QuestSaveGameTask task = QuestSaveGameStore::Save(LoadLocalSet());
    while (!task->done)
      co_await NextFrame();
    if (Succeeded(task)) {
      if (BuildEdition::get_IsTestBuild())
        Log::Info("QuestProgressSync: saved {}", QuestProgressSet::ToJson(&task->value));
      co_return;
    }
    co_await WaitForSecondsRealtime(kRetrySeconds);
  }
}

QuestProgressSet QuestProgressSync::LoadLocalSet() {
  return QuestProgressSet(QuestBook::LoadStoredRecords());
}

void QuestProgressSync::ApplyToBook(const QuestProgressSet& set) {
  const Ref<QuestBook> book = QuestBook::get_Instance();
  for (const QuestRecordPtr& record : set.get_Records())
    book->ApplyRecord(record);
  // One save after the whole loop. `LoadLocalSet` reads stored records, so without it
  // `SaveRoutine` could send the state from before the merge.
  book->Save();
}

void QuestProgressSync::Require(bool condition, const std::string& message) {
  if (!condition) throw std::runtime_error(message);
}

}  // namespace quenzo
