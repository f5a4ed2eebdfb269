/*
 * Keeps the count behind the daily quests that ask for something a number of times, and writes it
 * out for saving. The base class holds the count between 0 and the required number and notifies
 * about progress; the derived quests add one parameter each, a mode, a map or a weapon category,
 * and append it to what the base writes. The keys written here are those DailyQuestBuilder reads
 * back.
 */
#include "game/progression/daily/counter_quest.h"

#include <fmt/format.h>

#include <algorithm>
#include <stdexcept>

namespace quenzo {

CounterQuest::CounterQuest(std::string id, int64_t day, int slot, QuestDifficulty difficulty, RewardAmounts reward,
                           bool wasShown, bool isRewarded, int required, int current)
    : TrackedQuest(std::move(id), day, slot, difficulty, reward, wasShown, isRewarded) {
  // get_Progress divides by Required, so zero must not get in. A saved count beyond the goal is
  // cut to it: 7 of 5 becomes 5 of 5.
  if (required <= 0) throw std::out_of_range(fmt::format("{} must be at least 1, not {}", kRequiredKey, required));
  Required = required;
  Current = std::clamp(current, 0, required);
}

void CounterQuest::AddProgress(bool condition, int amount) {
  if (!condition) return;
  // Taken before the count moves, so the step that completes the quest still notifies and later
  // ones don't. At 4 of 5, adding 3 gives 5 and notifies; adding 1 more stays at 5 in silence.
  const bool wasOpen = get_Progress() < 1.0;
  Current = std::clamp(Current + amount, 0, Required);
  if (wasOpen) RaiseChanged();
}

// The goal goes into the details, apart from the running count in WriteExtra, just as the builder
// reads the goal from the difficulty's block and the count from the definition itself.
void CounterQuest::WriteDetails(JsonObject& details) const {
  details.insert_or_assign(kRequiredKey, Required);
}

void CounterQuest::WriteExtra(JsonObject& object) const {
  object.insert_or_assign(kCurrentKey, Current);
}

ModeCounterQuest::ModeCounterQuest(std::string id, int64_t day, int slot, QuestDifficulty difficulty,
                                   RewardAmounts reward, bool wasShown, bool isRewarded, int required, int mode,
                                   int current)
    : CounterQuest(std::move(id), day, slot, difficulty, reward, wasShown, isRewarded, required, current), Mode(mode) {}

// The base call comes along because this override replaces it; without it the current count would
// be missing from the saved quest.
void ModeCounterQuest::WriteExtra(JsonObject& object) const {
  CounterQuest::WriteExtra(object);
  object.insert_or_assign(kModeKey, Mode);
}

MapCounterQuest::MapCounterQuest(std::string id, int64_t day, int slot, QuestDifficulty difficulty,
                                 RewardAmounts reward, bool wasShown, bool isRewarded, int required,
                                 const std::string* mapName, int current)
    : CounterQuest(std::move(id), day, slot, difficulty, reward, wasShown, isRewarded, required, current) {
  // The name comes as a pointer so that a missing one can be told from an empty one: null throws.
  // The text is copied, so the caller's string need not outlive the constructor.
  if (!mapName) throw std::invalid_argument(fmt::format("No map was given ({})", kMapKey));
  MapName = *mapName;
}

void MapCounterQuest::WriteExtra(JsonObject& object) const {
  CounterQuest::WriteExtra(object);
  object.insert_or_assign(kMapKey, MapName);
}

CategoryCounterQuest::CategoryCounterQuest(std::string id, int64_t day, int slot, QuestDifficulty difficulty,
                                           RewardAmounts reward, bool wasShown, bool isRewarded, int required,
                                           int category, int current)
    : CounterQuest(std::move(id), day, slot, difficulty, reward, wasShown, isRewarded, required, current),
      WeaponCategory(category) {}

void CategoryCounterQuest::WriteExtra(JsonObject& object) const {
  CounterQuest::WriteExtra(object);
  object.insert_or_assign(kCategoryKey, WeaponCategory);
}

}  // namespace quenzo
