/*
 * Names the fields under which eggs are saved and carries the whole list to and from JSON text.
 * The strings given to Field tie saved data to these members, so renaming one breaks with what is
 * already stored.
 */
#include "game/items/pets/egg_state.h"

#include "engine/scene/json_utility.h"

namespace quenzo {

void EggState::Describe(Schema<EggState>& schema) {
  schema.Field("id", &EggState::id)
      .Field("counter", &EggState::counter)
      .Field("startTime", &EggState::startTime)
      .Field("ready", &EggState::ready)
      .Field("wins", &EggState::wins)
      .Field("points", &EggState::points);
}

void EggStateList::Describe(Schema<EggStateList>& schema) {
  schema.Field("states", &EggStateList::states);
}

EggStateList EggStateList::FromJson(const std::string& text) {
  return JsonUtility::FromJson<EggStateList>(text);
}

std::string EggStateList::ToString() const {
  return JsonUtility::ToJson(*this);
}

}  // namespace quenzo
