#include "game/progression/rewards/lobby_gift.h"

#include "engine/base/unbuilt.h"

namespace quenzo {

bool LobbyGift::IsWindowShown() const {
  Unbuilt();
  return false;
}

}  // namespace quenzo
