#pragma once

#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/base/json.h"
#include "engine/base/ordered_map.h"
#include "engine/base/random.h"
#include "game/progression/daily/quest_progress_tracker.h"

namespace quenzo {

// The random draws of the daily quests: the definitions of a day, a few for each slot and none that the slots show
// already, and the game mode, map or weapon category that a quest asks for.
class DailyQuestDraws {
 public:
  // The keys of a definition's parameters.
  static constexpr char kAllowedModesKey[] = "modes";
  static constexpr char kAllowedMapsKey[] = "maps";
  static constexpr char kAllowedCategoriesKey[] = "weaponCategories";

  static OrderedMap<int, std::vector<JsonObject>> ChooseDefinitionsAtRandom(JsonObject& definitions,
                                                                            const std::vector<int>& difficulties,
                                                                            const SlotQuests* earlierQuests);
  static std::optional<int> PickGameMode(const JsonObject* definition, bool fromDefinition, const std::string& questId);
  static std::string PickMapName(const JsonObject* definition, bool fromDefinition);
  static std::optional<int> PickWeaponCategory(const JsonObject* definition, bool fromDefinition,
                                               const std::set<int>* usedCategories);
  static const std::vector<std::string>& GetCandidateMapNames();
  static const std::vector<int>& GetUnlockedGameModes();
  // The sequence of the daily quests' draws, seeded from the clock by each new tracker. It is kept apart from the
  // engine's shared one, so that a seed given to the game from outside still decides everything else.
  static RandomGenerator& Draws();
};

}  // namespace quenzo
