#pragma once

#include <string>

#include "engine/scene/scene.h"

namespace quenzo {

class Quest;

// One quest of the quest list.
class QuestRow : public MonoBehaviour {
 public:
  static constexpr char kModeOneFormat[] = "quest_medal_{}";
  static constexpr char kModeTwoSprite[] = "quest_trophy";
  static constexpr char kModeThreeFormat[] = "quest_star_{}";

  // The sprite that stands for the quest's stage; empty when there is none.
  static std::string GetStageImage(const Quest& quest);
};

}  // namespace quenzo
