/*
 * Makes the random choices behind the daily quests. ChooseDefinitionsAtRandom groups a day's
 * definitions by slot, deals each slot a difficulty and copies out one or two definitions that
 * offer it. The three Pick methods settle a quest's parameter, either reading it from the
 * definition or drawing it from what is allowed. All draws advance the one generator behind
 * Draws(), so adding, dropping or reordering a draw changes the later results of the same seed.
 */
#include "game/progression/daily/daily_quest_draws.h"

#include <algorithm>

#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/base/text.h"
#include "game/core/util/game_util.h"
#include "game/items/wear/item_category.h"
#include "game/match/maps/map_catalogue.h"
#include "game/match/matchmaking/connect_screen_controller.h"
#include "game/match/matchmaking/mode_access.h"
#include "game/progression/levels/player_experience.h"
#include "protocol/game_modes.h"

namespace quenzo {

namespace {

// Two maps that no daily quest sends the player to: the shooting range and the peaceful hub.
constexpr const char* kExcludedMaps[] = {"TryOutRange", "PeacefulPlaza"};

// The list must not be empty. The result is a reference into it, so callers copy the value before
// a local list goes out of scope.
template <class T>
const T& Draw(const std::vector<T>& items) {
  return items[DailyQuestDraws::Draws().Next(static_cast<int>(items.size()))];
}

// Rearranges the list so that no element keeps its place.
template <class T>
void ShuffleList(std::vector<T>& list) {
  // The partner of place n is drawn from 0 to n - 1, never n itself, which is what forces the
  // elements to move. From 0, 1, 2 the outcome is either 1, 2, 0 or 2, 0, 1; a list of one element
  // stays as it is.
  for (int n = static_cast<int>(list.size()) - 1; n >= 1; --n)
    std::iter_swap(list.begin() + DailyQuestDraws::Draws().Next(n), list.begin() + n);
}

bool EqualsIgnoringCase(const std::string& a, const std::string& b) {
  return Text::ToLower(a) == Text::ToLower(b);
}

// Without a PlayerExperience instance the level counts as 1, so the draws go on with what that
// level opens.
int CurrentLevel() {
  const Ref<PlayerExperience> experience = PlayerExperience::Instance;
  return experience ? experience->get_CurrentLevel() : 1;
}

// Weapon categories that a daily quest may ask for: the six a player carries into a match.
bool IsEligibleCategory(int category) {
  return category >= ItemCategory::kPrimary && category <= ItemCategory::kHeavy;
}

// The categories that the player's level opens, less any whose mode the online screen still keeps under its cover: a
// quest never asks for a mode that the player cannot choose there.
std::vector<int> OpenCategories() {
  std::vector<int> categories = MapCatalogue::GetUnlockedCategories(CurrentLevel());
  std::erase_if(categories, [](int category) {
    return category < MapCategory::kPeaceful && !ModeAccess::IsModeOpenAtLevel(category);
  });
  return categories;
}

// The mode in which a quest without a mode of its own can only be done: flags are carried and taken only in capture
// the flag, points only in point capture. None for a quest that any match or the offline game can count.
std::optional<int> ModeThatCounts(const std::string& questId) {
  if (questId == QuestCatalog::KillFlagCarrier || questId == QuestCatalog::CaptureFlags)
    return GameMode::kCaptureTheFlag;
  if (questId == QuestCatalog::CapturePoints) return GameMode::kCapturePoints;
  return std::nullopt;
}

// Whether the player can choose the mode that the quest needs at his level; the day's draw passes over one that he
// cannot, as it does for a quest of a chosen mode.
bool IsQuestOpenToPlayer(const std::string& questId) {
  const std::optional<int> mode = ModeThatCounts(questId);
  if (!mode) return true;
  const std::vector<int>& open = DailyQuestDraws::GetUnlockedGameModes();
  return std::find(open.begin(), open.end(), *mode) != open.end();
}

const JsonValue* FindIn(const JsonObject* definition, const char* key) {
  const auto found = definition->find(key);
  return found == definition->end() ? nullptr : &found->second;
}

}  // namespace

// Returns, by slot, copies of the chosen definitions, each with its id written in and without the
// blocks of the other difficulties. The id is also written into the caller's `definitions`, which
// is why they are not const. A slot whose candidates all lack the difficulty dealt to it is left
// out of the result.
OrderedMap<int, std::vector<JsonObject>> DailyQuestDraws::ChooseDefinitionsAtRandom(
    JsonObject& definitions, const std::vector<int>& difficulties, const SlotQuests* earlierQuests) {
  const SlotQuests noQuests;
  const SlotQuests& earlier = earlierQuests ? *earlierQuests : noQuests;
  OrderedMap<int, OrderedMap<std::string, JsonObject*>> slots;
  for (auto& [questId, value] : definitions) {
    if (!value.IsObject()) continue;
    JsonObject& definition = value.AsObject();
    const auto slotValue = definition.find(TrackedQuest::kSlotKey);
    if (slotValue == definition.end() || !QuestCatalog::IsKnownId(questId)) continue;
    if (!IsQuestOpenToPlayer(questId)) continue;
    int slot = 0;
    // A slot value that cannot be read as a number costs only this definition; the draw goes on
    // with the rest.
    try {
      slot = slotValue->second.ToInt();
    } catch (const std::exception& error) {
      Log::Error("A daily quest has no usable slot: {}", error.what());
      continue;
    }
    slots[slot].emplace(questId, &definition);
  }

  std::vector<int> assigned;
  // Difficulties are dealt in turn: four slots and the list 1, 2, 3 give 1, 2, 3, 1 before the
  // shuffle. The list must hold at least one value as soon as there is a slot, because its size is
  // the divisor.
  for (std::size_t i = 0; i < slots.size(); ++i)
    assigned.push_back(difficulties[i % difficulties.size()]);
  ShuffleList(assigned);

  OrderedMap<int, std::vector<JsonObject>> result;
  std::size_t index = 0;
  for (auto& [slot, candidates] : slots) {
    const auto difficulty = static_cast<QuestDifficulty>(assigned[index++]);
    const std::string key = QuestCatalog::DifficultyName(difficulty);
    std::vector<std::pair<std::string, JsonObject*>> choosable;
    for (auto& [questId, definition] : candidates) {
      if (definition->contains(key)) choosable.emplace_back(questId, definition);
    }
    if (choosable.empty()) continue;
    const auto earlierList = earlier.find(slot);
    const bool hasEarlier = earlierList != earlier.end() && !earlierList->second.empty();
    // The quest at the head of the slot's earlier list is struck out only when the slot has more
    // than one candidate; a lone candidate may repeat.
    if (choosable.size() > 1 && hasEarlier && earlierList->second.front()) {
      const std::string earlierId = earlierList->second.front()->get_Id();
      std::erase_if(choosable, [&](const auto& entry) { return EqualsIgnoringCase(entry.first, earlierId); });
      if (choosable.empty()) continue;
    }
    std::vector<int> positions;
    for (int i = 0; i < static_cast<int>(choosable.size()); ++i)
      positions.push_back(i);
    ShuffleList(positions);

    std::vector<JsonObject> chosen;
    const auto choose = [&](int position) {
      auto& [questId, definition] = choosable[position];
      definition->insert_or_assign(TrackedQuest::kIdKey, questId);
      chosen.push_back(*definition);
    };
    choose(positions.front());
    // A slot with earlier quests gets one definition, any other slot two, taken from both ends of
    // the shuffled positions. With a single candidate both ends are the same, so the list holds it
    // twice.
    if (!hasEarlier) choose(positions.back());
    for (int other : {1, 2, 3}) {
      if (other == static_cast<int>(difficulty)) continue;
      const std::string otherKey = QuestCatalog::DifficultyName(static_cast<QuestDifficulty>(other));
      // The blocks are erased from the copies alone, so the source definitions keep theirs for a
      // later draw.
      for (JsonObject& copy : chosen) {
        if (const auto found = copy.find(otherKey); found != copy.end()) copy.erase(found);
      }
    }
    result.insert_or_assign(slot, std::move(chosen));
  }
  return result;
}

// No value means that no mode could be settled, and the caller has to cope with that. A list under
// kAllowedModesKey narrows the open modes and never adds to them: with modes 2 and 3 open, a list
// naming 3 and 5 leaves 3. A value there that is not a list gives no mode rather than a free draw.
std::optional<int> DailyQuestDraws::PickGameMode(const JsonObject* definition, bool fromDefinition,
                                                 const std::string& questId) {
  if (!definition || definition->empty()) return std::nullopt;
  if (fromDefinition) {
    const JsonValue* value = FindIn(definition, ModeCounterQuest::kModeKey);
    return value ? QuestCatalog::ParseMode(value->ToText()) : std::nullopt;
  }
  std::vector<int> candidates = GetUnlockedGameModes();
  if (EqualsIgnoringCase(questId, QuestCatalog::KillInMode)) std::erase(candidates, 1);
  if (const JsonValue* allowed = FindIn(definition, kAllowedModesKey)) {
    if (!allowed->IsList()) return std::nullopt;
    std::vector<int> kept;
    for (const JsonValue& element : allowed->AsList()) {
      if (!element.IsString()) continue;
      const auto mode = QuestCatalog::ParseMode(element.AsString());
      if (mode && std::find(candidates.begin(), candidates.end(), *mode) != candidates.end()) kept.push_back(*mode);
    }
    if (kept.empty()) return std::nullopt;
    return Draw(kept);
  }
  if (candidates.empty()) return std::nullopt;
  return Draw(candidates);
}

// Follows the same steps as PickGameMode, with an empty string for no map. A name listed twice is
// kept once, so repeating it does not raise its chance.
std::string DailyQuestDraws::PickMapName(const JsonObject* definition, bool fromDefinition) {
  if (!definition || definition->empty()) return {};
  if (fromDefinition) {
    const JsonValue* value = FindIn(definition, MapCounterQuest::kMapKey);
    return value ? value->ToText() : std::string();
  }
  const std::vector<std::string>& names = GetCandidateMapNames();
  if (const JsonValue* allowed = FindIn(definition, kAllowedMapsKey)) {
    if (!allowed->IsList()) return {};
    std::vector<std::string> kept;
    for (const JsonValue& element : allowed->AsList()) {
      if (!element.IsString()) continue;
      const std::string& name = element.AsString();
      if (std::find(names.begin(), names.end(), name) != names.end() &&
          std::find(kept.begin(), kept.end(), name) == kept.end())
        kept.push_back(name);
    }
    return kept.empty() ? std::string() : Draw(kept);
  }
  return names.empty() ? std::string() : Draw(names);
}

// `usedCategories` steers the draw without binding it: from primary and heavy with primary used
// the result is heavy, but with both used the draw goes back to the two of them. Null counts as
// nothing used.
std::optional<int> DailyQuestDraws::PickWeaponCategory(const JsonObject* definition, bool fromDefinition,
                                                       const std::set<int>* usedCategories) {
  if (!definition || definition->empty()) return std::nullopt;
  if (fromDefinition) {
    const JsonValue* value = FindIn(definition, CategoryCounterQuest::kCategoryKey);
    return value ? QuestCatalog::ParseWeaponCategory(value->ToText()) : std::nullopt;
  }
  const std::set<int> none;
  const std::set<int>& used = usedCategories ? *usedCategories : none;
  std::vector<int> eligible;
  for (int category = ItemCategory::kPrimary; category <= ItemCategory::kHeavy; ++category) {
    if (IsEligibleCategory(category)) eligible.push_back(category);
  }
  const auto unused = [&used](const std::vector<int>& values) {
    std::vector<int> pool;
    for (int value : values) {
      if (!used.contains(value) && std::find(pool.begin(), pool.end(), value) == pool.end()) pool.push_back(value);
    }
    return pool;
  };
  if (const JsonValue* allowed = FindIn(definition, kAllowedCategoriesKey)) {
    if (!allowed->IsList()) return std::nullopt;
    std::vector<int> kept;
    for (const JsonValue& element : allowed->AsList()) {
      if (!element.IsString()) continue;
      const auto category = QuestCatalog::ParseWeaponCategory(element.AsString());
      if (category && IsEligibleCategory(*category)) kept.push_back(*category);
    }
    if (kept.empty()) return std::nullopt;
    std::vector<int> pool = unused(kept);
    return Draw(pool.empty() ? kept : pool);
  }
  if (eligible.empty()) return std::nullopt;
  std::vector<int> pool = unused(eligible);
  return Draw(pool.empty() ? eligible : pool);
}

// The reference is to one static list that the next call overwrites, so a caller that edits the
// list or keeps it across calls needs its own copy, as PickGameMode makes.
const std::vector<int>& DailyQuestDraws::GetUnlockedGameModes() {
  // Built afresh each time, since the player's level may have opened more modes.
  static std::vector<int> modes;
  modes = MapCatalogue::ToModeNumbers(OpenCategories());
  return modes;
}

// A map enters once, as soon as one open category other than kPeaceful fits it. Without a
// catalogue the list is empty, and PickMapName then returns an empty string when it has to draw.
// The next call overwrites the list here too.
const std::vector<std::string>& DailyQuestDraws::GetCandidateMapNames() {
  // Built afresh each time: the level and the catalogue may both have changed.
  static std::vector<std::string> cache;
  std::vector<int> categories = OpenCategories();
  std::erase(categories, MapCategory::kPeaceful);
  std::vector<std::string> names;
  if (const Ref<MapCatalogue> catalogue = MapCatalogue::Instance) {
    for (const Ref<MapEntry>& entry : catalogue->maps) {
      if (!entry || entry->hidden) continue;
      const std::string name = MapCatalogue::GetEntryName(entry);
      if (std::find(std::begin(kExcludedMaps), std::end(kExcludedMaps), name) != std::end(kExcludedMaps)) continue;
      for (int category : categories) {
        if (entry->HasMode(category) && std::find(names.begin(), names.end(), name) == names.end())
          names.push_back(name);
      }
    }
  }
  cache = std::move(names);
  return cache;
}

// The generator is built on the first call. The reference lets the constructor of
// QuestProgressTracker put a newly seeded one in its place, which restarts the sequence for all
// users.
RandomGenerator& DailyQuestDraws::Draws() {
  static RandomGenerator generator(static_cast<uint32_t>(GameUtil::NowUnixSeconds()));
  return generator;
}

}  // namespace quenzo
