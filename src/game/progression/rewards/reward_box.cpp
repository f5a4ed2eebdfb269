#include "game/progression/rewards/reward_box.h"

#include "engine/base/unbuilt.h"

namespace quenzo {

bool RewardBox::get_CanOpen() const {
  Unbuilt();
  return {};
}

float RewardBox::get_SecondsLeft() const {
  Unbuilt();
  return {};
}

}  // namespace quenzo
