#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/event.h"
#include "engine/base/ordered_map.h"
#include "engine/base/task.h"
#include "engine/scene/routine.h"
#include "game/progression/skins/skins_memento.h"

namespace quenzo {

// What the saved-game service answered: 1 is success, anything else is retried.
struct SkinsLoadResult {
  int status = 0;
  SkinsMemento record;
};
struct SkinsSaveResult {
  int status = 0;
  std::optional<std::string> description;  // Of the saved entry.
};

// Of the saved-game service: when two copies of the entry disagree, their merge; and the record in the entry's bytes.
class SkinsConflictResolver {
 public:
  explicit SkinsConflictResolver(std::optional<SkinsMemento> earlier = {}) : earlier(std::move(earlier)) {}
  SkinsMemento Resolve(const SkinsMemento& record, bool mark) const;
  static SkinsMemento Parse(const std::vector<uint8_t>& bytes);

 private:
  std::optional<SkinsMemento> earlier;
};

// Turn the service's answers into the result of a task. A refusal (not granted) ends it with status -3.
class SkinsLoadCallback {
 public:
  static constexpr int kRefused = -3;
  Task<SkinsLoadResult> get_Task() const { return source.task(); }
  void OnRefused(bool granted) const;
  void OnError(std::exception_ptr error) const;
  void OnLoaded(int status, SkinsMemento record) const;

 private:
  TaskCompletionSource<SkinsLoadResult> source;
};

class SkinsSaveCallback {
 public:
  static constexpr int kRefused = -3;
  Task<SkinsSaveResult> get_Task() const { return source.task(); }
  void OnRefused(bool granted) const;
  void OnError(std::exception_ptr error) const;
  void OnSaved(int status, std::optional<std::string> description) const;

 private:
  TaskCompletionSource<SkinsSaveResult> source;
};

// Keeps the painted skins and the cape the same on all of the player's devices. On iOS the cloud key-value store holds
// one copy of the whole set, and Sync reconciles both sides at once: what either side lacks, it gets; what either side
// deleted stays deleted.
class SkinsSync {
 public:
  using TextById = OrderedMap<std::string, std::string>;

  static constexpr char cloudKeySkins[] = "skins.set";

  static SkinsSync& get_Instance();

  static constexpr float kRetrySeconds = 30;
  static constexpr char kSavedGameName[] = "skins";

  // On Android with store edition 2 these start, and answer, the saved-game routines below.
  Coroutine Sync();
  Coroutine PushAfterLocalChange();

  // The saved-game service of that edition: the cloud copy is one entry.
  static Task<SkinsLoadResult> LoadSkinsFromCloud();
  static Task<SkinsSaveResult> SaveSkinsToCloud(const SkinsMemento& record);
  // Writes the preferences' record until the service takes it, every kRetrySeconds.
  Routine SkinsCloudUpload();
  // Reads the cloud copy until the service gives it, merges it, and uploads when the cloud lacks something.
  Routine SkinsCloudSync(bool pullOnly);
  // Raised when the preferences took skins or a cape from the cloud.
  Event<> Changed;

  // The preferences as one record, and the merge of two records back into them. Local skins win.
  static SkinsMemento LoadSkinsMemento();
  static void MergeSkinsMementos(const SkinsMemento& local, const SkinsMemento& cloud);
  static void ApplySkinsToStore(const TextById& pngById, const TextById& nameById, const CapeMemento& cape);

 private:
  void SyncSkinsOnIos();
  bool UsesSavedGames() const;
  // Merges the cloud's record into the preferences when they lack something, and answers whether the cloud does.
  bool Reconcile(const SkinsMemento& local, const SkinsMemento& cloud);
};

}  // namespace quenzo
