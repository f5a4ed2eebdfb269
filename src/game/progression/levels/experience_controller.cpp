#include "game/progression/levels/experience_controller.h"

#include "engine/base/unbuilt.h"

namespace quenzo {

int ExperienceController::GetTierFromStoredLevel() {
  Unbuilt();
  return {};
}

}  // namespace quenzo
