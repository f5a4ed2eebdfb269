// The skins' sync over the saved-game service of one Android store edition: one entry holds the record, and every
// failure is tried again after a wait.
#include <filesystem>
#include <fstream>

#include "engine/base/log.h"
#include "engine/base/main_thread.h"
#include "engine/device/application.h"
#include "engine/scene/json_utility.h"
#include "game/progression/skins/skins_sync.h"

namespace quenzo {
namespace {

// The status that both cloud routines test for; SaveSkinsToCloud answers 0 when the entry could
// not be written.
constexpr int kSuccess = 1;

// The service keeps its entries beside the game's own files, and answers a frame later.
std::filesystem::path EntryPath() {
  return std::filesystem::path(Application::persistentDataPath()) / "saved_games" / SkinsSync::kSavedGameName;
}

// A missing file reads as no bytes, which Parse turns into an empty record, so a first sync
// without an entry counts as loaded and is not tried again.
std::vector<uint8_t> ReadEntry() {
  std::ifstream file(EntryPath(), std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

bool WriteEntry(const std::string& text) {
  std::error_code error;
  std::filesystem::create_directories(EntryPath().parent_path(), error);
  // The text goes to a neighbouring file that then takes the entry's name, so the previous entry
  // keeps its contents until the rename. The inner scope closes the stream first.
  const std::filesystem::path temporary = EntryPath().string() + ".new";
  {
    std::ofstream file(temporary, std::ios::binary | std::ios::trunc);
    file << text;
    if (!file) return false;
  }
  std::filesystem::rename(temporary, EntryPath(), error);
  return !error;
}

}  // namespace

// `record` goes in second, so its version of a skin wins over the one in `earlier` when both hold
// the same id. A marked record, once loaded as `cloud`, makes SkinsCloudSync upload even if
// Reconcile finds nothing missing there.
SkinsMemento SkinsConflictResolver::Resolve(const SkinsMemento& record, bool mark) const {
  SkinsMemento resolved = earlier ? SkinsMemento::Merge(*earlier, record) : record;
  if (mark) resolved.conflictMerged = true;
  return resolved;
}

SkinsMemento SkinsConflictResolver::Parse(const std::vector<uint8_t>& bytes) {
  if (bytes.empty()) return {};
  const std::string text(bytes.begin(), bytes.end());
  if (text.empty()) return {};
  try {
    return JsonUtility::FromJson<SkinsMemento>(text);
  } catch (const std::exception& error) {
    Log::Error("The saved skins could not be read ({}): {}", error.what(), text);
    return {};
  }
}

// A granted request sets nothing and leaves the source open for OnLoaded or OnError; only a
// refusal ends the task here, with kRefused and an empty record.
void SkinsLoadCallback::OnRefused(bool granted) const {
  if (!granted) source.TrySetResult({kRefused, {}});
}

void SkinsLoadCallback::OnError(std::exception_ptr error) const {
  source.TrySetException(std::move(error));
}

void SkinsLoadCallback::OnLoaded(int status, SkinsMemento record) const {
  source.TrySetResult({status, std::move(record)});
}

void SkinsSaveCallback::OnRefused(bool granted) const {
  if (!granted) source.TrySetResult({kRefused, std::nullopt});
}

void SkinsSaveCallback::OnError(std::exception_ptr error) const {
  source.TrySetException(std::move(error));
}

void SkinsSaveCallback::OnSaved(int status, std::optional<std::string> description) const {
  source.TrySetResult({status, std::move(description)});
}

Task<SkinsLoadResult> SkinsSync::LoadSkinsFromCloud() {
  // The posted lambda answers through its own copy of the callback while the task is taken from
  // this one, so copies must share one source.
  const SkinsLoadCallback callback;
  // An entry that cannot be read fails the load, which is then tried again, rather than leaving it unanswered.
  MainThread::Post([callback] {
    try {
      callback.OnLoaded(kSuccess, SkinsConflictResolver::Parse(ReadEntry()));
    } catch (const std::exception&) {
      callback.OnError(std::current_exception());
    }
  });
  return callback.get_Task();
}

Task<SkinsSaveResult> SkinsSync::SaveSkinsToCloud(const SkinsMemento& record) {
  const SkinsSaveCallback callback;
  // Serialised before the post, so the entry holds the record as it was at the call, and `record`
  // need not outlive it.
  const std::string text = JsonUtility::ToJson(record);
  MainThread::Post([callback, text] {
    try {
      if (WriteEntry(text)) {
        callback.OnSaved(kSuccess, std::string(SkinsSync::kSavedGameName));
      } else {
        callback.OnSaved(0, std::nullopt);
      }
    } catch (const std::exception&) {
      callback.OnError(std::current_exception());
    }
  });
  return callback.get_Task();
}

Routine SkinsSync::SkinsCloudUpload() {
  for (int attempt = 0;; ++attempt) {
    // Read anew for each attempt, so that a skin painted during the wait goes up with the next
    // try.
    const SkinsMemento record = LoadSkinsMemento();
    const Task<SkinsSaveResult> task = SaveSkinsToCloud(record);
    co_await WaitUntil([task] { return task.IsCompleted(); });
    if (task.IsFaulted()) {
      Log::Warning("The skins could not be saved (attempt {}): {}", attempt, task.ErrorMessage());
    } else if (task.Result().status != kSuccess) {
      Log::Warning("The skins could not be saved (attempt {}): status {}", attempt, task.Result().status);
    } else {
      Log::Info("The skins were saved as {}", task.Result().description.value_or(""));
      co_return;
    }
    // Reached after a fault or any status but kSuccess; the number of attempts has no limit.
    co_await WaitForSeconds(kRetrySeconds);
  }
}

Routine SkinsSync::SkinsCloudSync(bool pullOnly) {
  SkinsMemento cloud;
  for (int attempt = 0;; ++attempt) {
    const Task<SkinsLoadResult> task = LoadSkinsFromCloud();
    co_await WaitUntil([task] { return task.IsCompleted(); });
    if (task.IsFaulted()) {
      Log::Warning("The saved skins could not be loaded (attempt {}): {}", attempt, task.ErrorMessage());
    } else if (task.Result().status != kSuccess) {
      Log::Warning("The saved skins could not be loaded (attempt {}): status {}", attempt, task.Result().status);
    } else {
      cloud = task.Result().record;
      break;
    }
    co_await WaitForSeconds(kRetrySeconds);
  }
  // Past the loop `cloud` holds a loaded record, possibly an empty one. Reconcile runs for
  // `pullOnly` too, which holds back only the upload.
  const bool cloudLacks = Reconcile(LoadSkinsMemento(), cloud);
  if (pullOnly || (!cloud.conflictMerged && !cloudLacks)) co_return;
  // The upload's own waits between attempts apply here too.
  co_await SkinsCloudUpload();
}

}  // namespace quenzo
