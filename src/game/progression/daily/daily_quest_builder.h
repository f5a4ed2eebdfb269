#pragma once

#include <optional>
#include <vector>

#include "engine/base/json.h"
#include "engine/base/ordered_map.h"
#include "game/progression/daily/quest_progress_tracker.h"

namespace quenzo {

// Turns quest definitions, drawn for a day, and saved quests into the daily quests by slot.
class DailyQuestBuilder {
 public:
  // Adds to `target` the quests of `source`: drawn for `day` from its definitions of the given difficulties, or,
  // without a day, restored from their saved form.
  static void BuildQuests(const JsonObject* source, std::optional<int64_t> day, const std::vector<int>* difficulties,
                          SlotQuests* target);
  static OrderedMap<int, std::vector<JsonObject>> ParseSlotLists(const JsonObject& saved);
  static SlotQuests BuildQuestsBySlot(const JsonObject* source, std::optional<int64_t> day,
                                      const std::vector<int>& difficulties);
  static SlotQuests ParseSavedQuests(const JsonObject* saved);
  static SlotQuests GenerateQuests(const JsonObject* configuration, int64_t day, const std::vector<int>* difficulties);
  static void ClearQuestLists(SlotQuests* map);
};

}  // namespace quenzo
