#include "game/progression/quests/quest_row.h"

#include <fmt/format.h>

#include "engine/ui/sprites/sprite_library.h"
#include "game/progression/quests/quest.h"

namespace quenzo {

std::string QuestRow::GetStageImage(const Quest& quest) {
  std::string name;
  switch (quest.get_DisplayMode()) {
    case QuestDisplayMode::Always:
      name = fmt::format(kModeOneFormat, quest.get_Stage());
      break;
    case QuestDisplayMode::AfterStage:
      name = kModeTwoSprite;
      break;
    case QuestDisplayMode::AfterCount:
      name = fmt::format(kModeThreeFormat, quest.get_Stage());
      break;
    default:
      return {};
  }
  return SpriteLibrary::Has(name) ? name : std::string();
}

}  // namespace quenzo
