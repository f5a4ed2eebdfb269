#include "game/progression/rewards/reward_box_screen.h"

#include "engine/base/unbuilt.h"

namespace quenzo {

Ref<RewardBoxScreen> RewardBoxScreen::get_Instance() {
  Unbuilt();
  return {};
}

void RewardBoxScreen::ResetAndClose() {
  Unbuilt();
}

}  // namespace quenzo
