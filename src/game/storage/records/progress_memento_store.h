#pragma once

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/base/json.h"

namespace quenzo {

class TrackedQuest;

// The one-time tasks that the player has fulfilled, and whether the list of chain quests has been taken in. It is
// kept as one JSON object in the key-value store, and written when marked.
class ProgressMementoStore {
 public:
  static constexpr char kStorageKey[] = "quests.memento";
  static constexpr char kFulfilledKey[] = "fulfilled";
  static constexpr char kListAppliedKey[] = "listApplied";

  static ProgressMementoStore* get_Instance();

  bool IsFulfilled(const std::string* id) const;
  bool IsFulfilled(const std::string& id) const { return IsFulfilled(&id); }
  void MarkFulfilled(const std::string& id);
  bool get_ListApplied() const { return listApplied; }
  void MarkListApplied();
  // Writes only what has changed since the last save.
  void Save();

  // Builds a chain quest of each saved or downloaded entry, with the given day, and appends those still to do.
  void AppendChainQuests(const JsonList* list, int64_t day, std::vector<std::shared_ptr<TrackedQuest>>* target) const;
  static std::shared_ptr<TrackedQuest> BuildChainQuest(const JsonObject& entry, int64_t day);

 private:
  ProgressMementoStore();

  std::set<std::string> fulfilled;
  bool listApplied = false;
  bool dirty = false;
};

}  // namespace quenzo
