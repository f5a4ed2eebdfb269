/*
 * Remembers fulfilled tasks and the taken-in chain list, and turns JSON entries into chain quests.
 * The constructor reads the stored object once; the Mark methods then change memory only and set
 * `dirty`, and Save writes the object back. AppendChainQuests builds each entry with
 * BuildChainQuest and uses the fulfilled ids to leave out quests that need no more work.
 */
#include "game/storage/records/progress_memento_store.h"

#include "engine/base/log.h"
#include "game/core/definitions/progress_keys.h"
#include "game/core/json/json.h"
#include "game/progression/daily/counter_quest.h"
#include "game/storage/storage.h"

namespace quenzo {

// The first call reads the key-value store through the constructor, so Storage must be usable by
// then. The object is never deleted.
ProgressMementoStore* ProgressMementoStore::get_Instance() {
  static ProgressMementoStore* store = new ProgressMementoStore;
  return store;
}

ProgressMementoStore::ProgressMementoStore() {
  const JsonValue saved = Json::ParseOrNull(Storage::GetString(kStorageKey));
  if (const JsonValue* ids = saved.Find(kFulfilledKey); ids && ids->IsList()) {
    for (const JsonValue& id : ids->AsList()) {
      if (id.IsString()) fulfilled.insert(id.AsString());
    }
  }
  if (const JsonValue* applied = saved.Find(kListAppliedKey)) {
    // An unreadable flag leaves `listApplied` false, while the ids read above are kept.
    try {
      listApplied = applied->ToBool();
    } catch (const std::exception& error) {
      Log::Warning("The stored quest memento is unreadable: {}", error.what());
    }
  }
}

bool ProgressMementoStore::IsFulfilled(const std::string* id) const {
  if (!id) return false;
  if (fulfilled.contains(*id)) return true;
  // A finished tutorial counts each task as fulfilled, even one whose id was never marked.
  return Storage::GetInt(ProgressKeys::get_TutorialFinishedKey()) == 1;
}

void ProgressMementoStore::MarkFulfilled(const std::string& id) {
  // An id that is already in the set inserts nothing, so a repeated mark causes no new write.
  if (fulfilled.insert(id).second) dirty = true;
}

void ProgressMementoStore::MarkListApplied() {
  if (listApplied) return;
  listApplied = true;
  dirty = true;
}

void ProgressMementoStore::Save() {
  if (!dirty) return;
  JsonObject object;
  object.emplace(kFulfilledKey, JsonValue::ListOf(fulfilled));
  object.emplace(kListAppliedKey, listApplied);
  Storage::SetString(kStorageKey, Json::Serialize(JsonValue(std::move(object))));
  // Cleared only after the write, so an exception before this point leaves the changes due for the
  // next Save.
  dirty = false;
}

// Returns null without a non-empty text id. Conversion errors are not caught here;
// AppendChainQuests logs them and goes on with the next entry.
std::shared_ptr<TrackedQuest> ProgressMementoStore::BuildChainQuest(const JsonObject& entry, int64_t day) {
  const auto id = entry.find(TrackedQuest::kIdKey);
  if (id == entry.end() || !id->second.IsString() || id->second.AsString().empty()) return nullptr;
  QuestDifficulty difficulty = QuestDifficulty::Easy;
  const JsonValue* block = nullptr;
  // The first difficulty that has an object wins: an entry with blocks for 2 and 3 takes the
  // reward and required count of 2. With no block the quest is Easy, has no reward and needs a
  // count of 1.
  for (int value : {1, 2, 3}) {
    const auto found = entry.find(QuestCatalog::DifficultyName(static_cast<QuestDifficulty>(value)));
    if (found == entry.end() || !found->second.IsObject()) continue;
    difficulty = static_cast<QuestDifficulty>(value);
    block = &found->second;
    break;
  }
  const JsonValue* reward = block ? block->Find(TrackedQuest::kRewardKey) : nullptr;
  const JsonValue* required = block ? block->Find(CounterQuest::kRequiredKey) : nullptr;
  const auto read = [&entry](const char* key) {
    const auto found = entry.find(key);
    return found == entry.end() ? JsonValue() : found->second;
  };
  return std::make_shared<PlainCounterQuest>(
      id->second.AsString(), day, read(TrackedQuest::kSlotKey).ToInt(), difficulty,
      reward && reward->IsList() ? RewardAmounts::FromList(*reward) : RewardAmounts{},
      read(TrackedQuest::kShownKey).ToBool(), read(TrackedQuest::kRewardedKey).ToBool(),
      required ? required->ToInt() : 1, read(CounterQuest::kCurrentKey).ToInt());
}

void ProgressMementoStore::AppendChainQuests(const JsonList* list, int64_t day,
                                             std::vector<std::shared_ptr<TrackedQuest>>* target) const {
  if (!list || !target) return;
  for (const JsonValue& element : *list) {
    if (!element.IsObject()) {
      Log::Warning("A chain quest is no object: {}", Json::Serialize(element));
      continue;
    }
    std::shared_ptr<TrackedQuest> quest;
    try {
      quest = BuildChainQuest(element.AsObject(), day);
    } catch (const std::exception& error) {
      Log::Warning("A chain quest could not be read: {}", error.what());
    }
    if (!quest || quest->get_IsRewarded()) continue;
    // A fulfilled task at progress 0.5 is left out, but one at 1.0 is kept, because its reward has
    // not been taken yet.
    if (IsFulfilled(&quest->get_Id()) && quest->get_Progress() < 1.0) continue;
    target->push_back(std::move(quest));
  }
}

}  // namespace quenzo
