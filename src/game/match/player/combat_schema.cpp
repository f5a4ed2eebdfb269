#include "game/match/player/player_controller.h"

namespace quenzo {

void PlayerController::DescribeCombat(Schema<PlayerController>&) {}

}  // namespace quenzo
