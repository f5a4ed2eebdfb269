/*
 * Turns JSON definitions into quest objects, grouped by slot. One path serves two sources: given a
 * day, definitions are drawn at random from a configuration; without one, a saved set is parsed
 * and taken whole. Each definition then passes the same steps: its id is checked, its difficulty
 * block found, its goal, reward and progress read, and the quest class chosen by id. Definitions
 * that fail a step are skipped, and the rest of the slot is still built.
 */
#include "game/progression/daily/daily_quest_builder.h"

#include <stdexcept>
#include <unordered_map>

#include "engine/base/log.h"
#include "engine/base/text.h"
#include "game/progression/daily/daily_quest_draws.h"
#include "game/progression/daily/quest_progress_tracker.h"
#include "game/storage/records/saved_lists.h"

namespace quenzo {

namespace {

enum class BuiltKind { Mode, Map, Category };

// Ids that need a parameter besides the count. A known id that is absent here becomes a
// PlainCounterQuest.
const std::unordered_map<std::string, BuiltKind>& KindTable() {
  static const std::unordered_map<std::string, BuiltKind> table = [] {
    std::unordered_map<std::string, BuiltKind> map;
    map.reserve(5);
    map.emplace(QuestCatalog::WinInMode, BuiltKind::Mode);
    map.emplace(QuestCatalog::KillInMode, BuiltKind::Mode);
    map.emplace(QuestCatalog::WinOnMap, BuiltKind::Map);
    map.emplace(QuestCatalog::KillWithWeaponCategory, BuiltKind::Category);
    map.emplace(QuestCatalog::EnemyKillWithWeaponCategory, BuiltKind::Category);
    return map;
  }();
  return table;
}

// Stands in for an empty choice of difficulties and also sets the order in which a definition's
// blocks are searched.
const std::vector<int>& AllDifficulties() {
  static const std::vector<int> all = {1, 2, 3};
  return all;
}

bool ReadBool(const JsonObject& definition, const char* key) {
  const auto found = definition.find(key);
  return found != definition.end() && found->second.ToBool();
}

}  // namespace

// Adds to target instead of replacing it: a slot that already holds one quest and gains two ends
// with three. A null or empty source returns before the difficulties are checked, so null
// difficulties throw only when there is something to build.
void DailyQuestBuilder::BuildQuests(const JsonObject* source, std::optional<int64_t> day,
                                    const std::vector<int>* difficulties, SlotQuests* target) {
  if (!source || !target || source->empty()) return;
  if (!difficulties) throw std::invalid_argument("No difficulties were given (difficulties)");
  const std::vector<int>& chosen = difficulties->empty() ? AllDifficulties() : *difficulties;

  SlotQuests shown;
  const Ref<SavedLists> lists = SavedLists::get_Instance();
  if (lists && lists->get_Holder()) {
    // These pointers share no ownership: the empty owner means that dropping the list deletes no
    // quest. They must stay within this call, as nothing here keeps the quests alive.
    for (const auto& [slot, quest] : lists->get_Holder()->GetShownQuests()) {
      // Only the id of these is read.
      shown.emplace(slot, QuestList{std::shared_ptr<TrackedQuest>(std::shared_ptr<TrackedQuest>{}, quest)});
    }
  }
  // The draw is handed a copy, so nothing it does can reach the caller's source.
  JsonObject copy = *source;
  const OrderedMap<int, std::vector<JsonObject>> selection =
      day ? DailyQuestDraws::ChooseDefinitionsAtRandom(copy, chosen, &shown) : ParseSlotLists(*source);
  const bool fromDefinition = !day.has_value();

  for (const auto& [slot, definitions] : selection) {
    QuestList list;
    if (const auto found = target->find(slot); found != target->end()) list = found->second;
    // Starts from the categories the tracker reports for the slot and grows with each one picked
    // below, so a later draw in the same slot knows of the earlier ones.
    std::set<int> used = QuestProgressTracker::GetUsedWeaponCategories(slot);
    for (const JsonObject& definition : definitions) {
      const auto idValue = definition.find(TrackedQuest::kIdKey);
      if (idValue == definition.end() || !idValue->second.IsString()) continue;
      const std::string id = idValue->second.AsString();
      if (!QuestCatalog::IsKnownId(id)) {
        Log::Warning("The daily quest {} is not known here", id);
        continue;
      }
      QuestDifficulty difficulty = QuestDifficulty::None;
      const JsonValue* block = nullptr;
      // The lowest difficulty present wins: a definition with blocks for 2 and 3 is built as 2. A
      // block that is not an object drops the definition.
      for (int value : AllDifficulties()) {
        const auto found = definition.find(QuestCatalog::DifficultyName(static_cast<QuestDifficulty>(value)));
        if (found == definition.end()) continue;
        difficulty = static_cast<QuestDifficulty>(value);
        block = &found->second;
        break;
      }
      if (!block || !block->IsObject()) continue;
      const JsonValue* rewardValue = block->Find(TrackedQuest::kRewardKey);
      const RewardAmounts reward =
          rewardValue && rewardValue->IsList() ? RewardAmounts::FromList(*rewardValue) : RewardAmounts{};
      const JsonValue* requiredValue = block->Find(CounterQuest::kRequiredKey);
      // A missing goal counts as 1, the lowest that CounterQuest accepts.
      const int required = requiredValue ? requiredValue->ToInt() : 1;
      int64_t questDay = 0;
      // A day given by the caller takes precedence over one in the definition; with neither, the
      // day is 0.
      if (day) {
        questDay = *day;
      } else if (const auto found = definition.find(TrackedQuest::kDayKey); found != definition.end()) {
        questDay = found->second.ToInt64();
      }
      const bool wasShown = ReadBool(definition, TrackedQuest::kShownKey);
      const bool isRewarded = ReadBool(definition, TrackedQuest::kRewardedKey);
      const auto currentValue = definition.find(CounterQuest::kCurrentKey);
      const int current = currentValue == definition.end() ? 0 : currentValue->second.ToInt();

      // Stays null when a picker finds no mode, map or category, and such a quest is left out of
      // the list below.
      QuestPtr quest;
      const auto kind = KindTable().find(id);
      if (kind == KindTable().end()) {
        quest = std::make_shared<PlainCounterQuest>(id, questDay, slot, difficulty, reward, wasShown, isRewarded,
                                                    required, current);
      } else if (kind->second == BuiltKind::Mode) {
        if (const auto mode = DailyQuestDraws::PickGameMode(&definition, fromDefinition, id))
          quest = std::make_shared<ModeCounterQuest>(id, questDay, slot, difficulty, reward, wasShown, isRewarded,
                                                     required, *mode, current);
      } else if (kind->second == BuiltKind::Map) {
        const std::string map = DailyQuestDraws::PickMapName(&definition, fromDefinition);
        if (!map.empty())
          quest = std::make_shared<MapCounterQuest>(id, questDay, slot, difficulty, reward, wasShown, isRewarded,
                                                    required, &map, current);
      } else if (const auto category = DailyQuestDraws::PickWeaponCategory(&definition, fromDefinition, &used)) {
        used.insert(*category);
        quest = std::make_shared<CategoryCounterQuest>(id, questDay, slot, difficulty, reward, wasShown, isRewarded,
                                                       required, *category, current);
      }
      if (quest) list.push_back(std::move(quest));
    }
    // Written even if every definition was skipped, so a selected slot is present in target,
    // perhaps with an empty list.
    target->insert_or_assign(slot, std::move(list));
  }
}

// Keys are slot numbers as text: "2" becomes slot 2, while a key that is no number is passed over.
// A value that is not a list still yields its slot, with no definitions; elements that are not
// objects are dropped.
OrderedMap<int, std::vector<JsonObject>> DailyQuestBuilder::ParseSlotLists(const JsonObject& saved) {
  OrderedMap<int, std::vector<JsonObject>> result;
  for (const auto& [key, value] : saved) {
    const std::optional<int> slot = TryParse<int>(key);
    if (!slot) continue;
    std::vector<JsonObject> definitions;
    if (value.IsList()) {
      for (const JsonValue& element : value.AsList()) {
        if (element.IsObject()) definitions.push_back(element.AsObject());
      }
    }
    result.insert_or_assign(*slot, std::move(definitions));
  }
  return result;
}

// Builds into a fresh map, so a null or empty source gives an empty result.
SlotQuests DailyQuestBuilder::BuildQuestsBySlot(const JsonObject* source, std::optional<int64_t> day,
                                                const std::vector<int>& difficulties) {
  SlotQuests result;
  BuildQuests(source, day, &difficulties, &result);
  return result;
}

// Passing no day is what selects parsing over drawing, and lets each quest keep its saved day.
SlotQuests DailyQuestBuilder::ParseSavedQuests(const JsonObject* saved) {
  return BuildQuestsBySlot(saved, std::nullopt, AllDifficulties());
}

// Null difficulties mean all three here, so the exception in BuildQuests is not reached this way.
SlotQuests DailyQuestBuilder::GenerateQuests(const JsonObject* configuration, int64_t day,
                                             const std::vector<int>* difficulties) {
  return BuildQuestsBySlot(configuration, day, difficulties ? *difficulties : AllDifficulties());
}

// Empties the lists as well as the map. Quests are held by shared pointers, so one that is also
// held elsewhere lives on.
void DailyQuestBuilder::ClearQuestLists(SlotQuests* map) {
  if (!map) return;
  for (auto& entry : *map)
    entry.second.clear();
  map->clear();
}

}  // namespace quenzo
